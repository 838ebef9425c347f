// The scene's frame: once the puzzle is done, the reward picture's animations, counted in frames.
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

// The particles are advanced by the engine itself, ahead of this listener.
void PuzzleVisit::gameloop(const platform::FrameEvent&) {
  if (puzzledone) {
    celebration_.fallstars();
    reward_.animate();
    board_.raiseframe();
    buttons_.raiseback();
    if (config.chick2walks) reward_.walkchick2();
  }
  board_.animatepieces();
}

}  // namespace quindle::scenes::puzzle
