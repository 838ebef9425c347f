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
  if (!pieces.allPlaced()) return;
  reveal();
}

// A developer's way straight to the reward picture: before the scene is first shown.
void PuzzleVisit::startsolvedstep() {
  if (!startsolved) return;
  for (int i = 1; i <= N; ++i) pieces[i].placed = true;
  checkcomplete();
}

void PuzzleVisit::hidepieces() {
  for (int i = 1; i <= N; ++i) {
    if (pieces[i].image) pieces[i].image->setVisible(false);
  }
}

void PuzzleVisit::reveal() {
  ++reveals;
  reward_.reveal();
  buttons_.raiseback();
  hidepieces();
  reward_.show();
  if (boardframe) scenegroup->insert(boardframe);
  puzzledone = true;
  runtime.service<platform::Sound>().play(applausesound);
}

}  // namespace quindle::scenes::puzzle
