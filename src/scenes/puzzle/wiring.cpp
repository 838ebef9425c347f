// The last step of the constructor: every listener the scene holds from its first frame.
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

void PuzzleVisit::wirelisteners() {
  // The Back-key poll first and the frame loop last: the only order between listeners that shows.
  listenforbackid_ = addframelistener([this](const platform::FrameEvent& e) {
    if (module.listenforback) module.listenforback(e);
  });
  backtomainid_ =
      backbutton->addTouchListener([this](const platform::TouchEvent& e) { return backtomain(e); });
  for (int k = 4; k >= 1; --k) {
    if (k <= N) attachdragpiece(k);
  }
  for (int k = 5; k <= N; ++k) attachdragpiece(k);
  // Also at alpha 0: it then takes no touches, and the leaving takes it off all the same.
  randomizetouchedid_ = randomizebutton->addTouchListener(
      [this](const platform::TouchEvent& e) { return randomizetouched(e); });
  gameloopid_ = addframelistener([this](const platform::FrameEvent& e) { gameloop(e); });
}

}  // namespace quindle::scenes::puzzle
