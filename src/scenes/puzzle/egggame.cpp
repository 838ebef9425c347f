// The egg game on the reward picture: the child drags the eggs into the basket, each settling
// into the next of its four places, until enough are in.
#include <algorithm>

#include "platform/sound.h"
#include "scenes/puzzle/puzzlescene.h"

namespace quindle::scenes::puzzle {

using platform::TouchEvent;
using platform::TouchPhase;

namespace {

// The basket's places, in the basket image's own units from its centre.
struct Offset {
  double x, y;
};
constexpr std::array<Offset, 4> kBasketPlaces = {{{-17, 5}, {15, 15}, {42, 19}, {-45, 19}}};

// The picture's opening: right of the tray, inside the screen.
constexpr double kPictureLeft = 95, kPictureRight = 480, kPictureTop = 0, kPictureBottom = 320;

}  // namespace

platform::Point insidepicture(platform::Point centre) {
  return {std::clamp(centre.x, kPictureLeft, kPictureRight),
          std::clamp(centre.y, kPictureTop, kPictureBottom)};
}

void PuzzleVisit::attachdragegg(int number) {
  Egg& e = egg(number);
  if (!e.eggactive || !e.image) return;
  e.listener.set(e.image,
                 [this, number](const TouchEvent& event) { return dragegg(number, event); });
  e.listener.attach();
}

bool PuzzleVisit::dragegg(int number, const TouchEvent& event) {
  Egg& e = egg(number);
  auto& image = e.image;
  const auto& b = basket(basketnumber);
  if (!image || !b) return true;

  auto pickup = [&] {
    module.firstmove = false;
    scenegroup->insert(image);
    runtime.setFocus(image, event.id);
    if (eggsinbasket == 0) {
      pointyarrow.image->setX(b->x());
      pointyarrow.max = b->y() - 80;
    }
    e.isFocus = true;
    e.x0 = event.x - image->x();
    e.y0 = event.y - image->y();
  };

  bool released = false;
  switch (event.phase) {
    case TouchPhase::began:
      pickup();
      break;
    case TouchPhase::moved:
      if (module.firstmove) {
        pickup();
      } else if (e.isFocus) {
        image->setPosition(event.x - e.x0, event.y - e.y0);
      }
      break;
    case TouchPhase::ended:
    case TouchPhase::cancelled:
      if (e.isFocus) {
        runtime.touches().clearFocus();
        e.isFocus = false;
        module.firstmove = true;
        released = true;
      }
      break;
  }

  // Every ended is tested, held or not, at the place the last move left the egg; edges miss.
  if (event.phase == TouchPhase::ended) {
    const double w = kBasketWidth * b->xScale(), h = kBasketHeight * b->yScale();
    const double x = image->x(), y = image->y();
    if (b->x() - w / 2 < x && x < b->x() + w / 2 && b->y() - h / 2 < y && y < b->y() + h / 2) {
      e.listener.detach();
      eggtobasket(number);
      if (config.chick2walks && group(Character::chick2)) {
        scenegroup->insert(group(Character::chick2));
      }
      runtime.service<platform::Sound>().play(chimesound);
      celebration_.sparkleontop(image->x(), image->y());
      return true;
    }
  }
  // An egg let go under the frame or off the screen could never be reached again.
  if (released) {
    const platform::Point inside = insidepicture({image->x(), image->y()});
    image->setPosition(inside.x, inside.y);
  }
  return true;
}

void PuzzleVisit::eggtobasket(int number) {
  if (eggsinbasket >= static_cast<int>(kBasketPlaces.size())) return;
  Egg& e = egg(number);
  const auto& b = basket(basketnumber);
  const Offset place = kBasketPlaces[static_cast<std::size_t>(eggsinbasket)];
  e.image->setPosition(b->x() + place.x * b->xScale(), b->y() + place.y * b->yScale());
  ++eggsinbasket;
  if (eggsinbasket == 1) {
    pointyarrow.on = false;
    pointyarrow.image->setVisible(false);
  }
  scenegroup->insert(b);
  if (eggsinbasket >= 3 && eggsinbasket == config.eggstocollect) {
    runtime.service<platform::Sound>().play(applausesound);
    eggsdone = true;
  }
}

}  // namespace quindle::scenes::puzzle
