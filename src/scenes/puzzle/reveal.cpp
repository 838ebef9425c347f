// The finished picture gives way to the reward picture in one event: backdrop, spinner, eggs,
// characters, front and basket in the row's order, then the buttons and the frame on top.
#include "platform/sound.h"
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

// Once done, never again: a second reveal would play the applause again and give the eggs in
// the basket their handler back.
void PuzzleVisit::checkcomplete() {
  if (puzzledone) return;
  if (N != 9 && N != 12 && N != 16 && N != 20 && N != 24) return;
  if (!board_.pieces().allPlaced()) return;
  reveal();
}

// A developer's way straight to the reward picture: before the scene is first shown.
void PuzzleVisit::startsolvedstep() {
  if (!startsolved) return;
  board_.markallplaced();
  checkcomplete();
}

void PuzzleVisit::reveal() {
  ++reveals;
  reward_.reveal();
  buttons_.raiseback();
  board_.hidepieces();
  reward_.show();
  board_.raiseframe();
  puzzledone = true;
  runtime.service<platform::Sound>().play(applausesound);
}

}  // namespace quindle::scenes::puzzle
