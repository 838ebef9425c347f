// The last step of the constructor: every listener the scene holds from its first frame.
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

void PuzzleVisit::wirelisteners() {
  // The Back-key poll first and the frame loop last: the only order between listeners that shows.
  leaving_.attach();
  buttons_.attachback([this] { leaving_.leavefortitle(200); });
  board_.attachdragpieces();
  buttons_.attachrandomize([this] { board_.reshuffletray(); });
  gameloop_.set(runtime, [this](const platform::FrameEvent& e) { gameloop(e); });
  gameloop_.attach();
}

}  // namespace quindle::scenes::puzzle
