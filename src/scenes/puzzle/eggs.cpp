// The props of the egg game: seventeen egg records, the basket and the hint arrow, all built
// hidden in the reward picture.
#include <string>

#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

// In layout mode the eggs stay out of the group and visible, so the scene manager puts them over
// the board, ready to be dragged.
void PuzzleVisit::makeeggs() {
  for (int i = 1; i <= kEggCount; ++i) {
    Egg& e = egg(i);
    e = {};
    const EggPlace& place = config.eggs[static_cast<std::size_t>(i - 1)];
    if (!place.on) continue;
    e.image = runtime.newImage(eggcolours[static_cast<std::size_t>(i - 1)].file, kEggWidth,
                               kEggHeight, inscene(layoutmode));
    e.image->name = "egg" + std::to_string(i);
    e.image->setScale(config.eggscale);
    e.image->setPosition(place.x, place.y);
    e.eggactive = true;
    if (layoutmode) {
      dragtoplace(e.image);
    } else {
      e.image->setVisible(false);
    }
  }
}

void PuzzleVisit::makebaskets() {
  for (int k = 1; k <= kBasketCount; ++k) {
    if (!config.basketon[static_cast<std::size_t>(k - 1)]) continue;
    auto b = runtime.newImage(basketFile(k), kBasketWidth, kBasketHeight, inscene(layoutmode));
    b->name = "basket" + std::to_string(k);
    b->setScale(config.basketscale);
    b->setPosition(config.basketx, config.baskety);
    if (layoutmode) {
      dragtoplace(b);
    } else {
      b->setVisible(false);
    }
    basket(k) = b;
  }
}

// Made in every puzzle, shown only where the row switches it on.
void PuzzleVisit::makepointyarrow() {
  auto arrow = runtime.newImage(kPointyArrowFile, 63, 63, scenegroup.get());
  arrow->name = "pointyarrow";
  arrow->setRotation(270);
  arrow->setScale(0.7);
  arrow->setPosition(134, 210);
  arrow->setVisible(false);
  pointyarrow = {arrow, config.arrowon, 220};
  eggsinbasket = 0;
}

// The farm picture's turning spinner.
void PuzzleVisit::makespinner() {
  if (config.backimage != "farmback.jpg") return;
  spinner = runtime.newImage(kSpinnerFile, 45, 45, scenegroup.get());
  spinner->name = "spinner";
  spinner->setPosition(332, 77);
  spinner->setScale(0.62);
  spinner->setVisible(false);
}

}  // namespace quindle::scenes::puzzle
