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
  scenegroup->insert(rewardback);
  if (spinner) {
    scenegroup->insert(spinner);
    spinner->setVisible(true);
  }
  for (int i = 1; i <= kEggCount; ++i) {
    Egg& e = egg(i);
    if (!e.eggactive) continue;
    scenegroup->insert(e.image);
    e.image->setVisible(true);
    attachdragegg(i);
  }
  for (RevealItem item : config.reveal()) {
    if (item == RevealItem::front) {
      scenegroup->insert(rewardfront);
    } else if (item == RevealItem::basket) {
      if (const auto& b = basket(basketnumber)) {
        scenegroup->insert(b);
        b->setVisible(true);
      }
    } else {
      const auto c = static_cast<Character>(static_cast<int>(item) + 1);
      const auto& g = group(c);
      if (!config.on(c) || !g) continue;
      scenegroup->insert(g);
      g->setVisible(true);
      for (const RevealAnimation& a : config.revealanimations) {
        if (a.character != c) continue;
        if (auto sprite = partnamed(c, a.sequence)) sprite->play();
      }
      if (c == Character::chick3) attachchick3touched();
    }
  }
  buttons_.raiseback();
  hidepieces();
  rewardback->setVisible(true);
  rewardfront->setVisible(true);
  if (pointyarrow.on) {
    scenegroup->insert(pointyarrow.image);
    pointyarrow.image->setVisible(true);
  }
  if (boardframe) scenegroup->insert(boardframe);
  puzzledone = true;
  runtime.service<platform::Sound>().play(applausesound);
}

}  // namespace quindle::scenes::puzzle
