// The last step of the constructor: every listener the scene holds from its first frame.
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

void PuzzleVisit::wirelisteners() {
  // The Back-key poll first and the frame loop last: the only order between listeners that shows.
  listenforback_.set(runtime, [this](const platform::FrameEvent& e) {
    if (module.listenforback) module.listenforback(e);
  });
  listenforback_.attach();
  backtomain_.set(backbutton, [this](const platform::TouchEvent& e) { return backtomain(e); });
  backtomain_.attach();
  for (int k = 4; k >= 1; --k) {
    if (k <= N) attachdragpiece(k);
  }
  for (int k = 5; k <= N; ++k) attachdragpiece(k);
  // Also at alpha 0: it then takes no touches, and the leaving takes it off all the same.
  randomizetouched_.set(randomizebutton,
                        [this](const platform::TouchEvent& e) { return randomizetouched(e); });
  randomizetouched_.attach();
  gameloop_.set(runtime, [this](const platform::FrameEvent& e) { gameloop(e); });
  gameloop_.attach();
}

}  // namespace quindle::scenes::puzzle
