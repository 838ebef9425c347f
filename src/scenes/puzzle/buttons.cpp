#include "scenes/puzzle/buttons.h"

namespace quindle::scenes::puzzle {

void Buttons::make(platform::Runtime& runtime, int count,
                   std::optional<platform::Tint> backbuttontint) {
  randomizebutton = runtime.newImage("randomize.png", 36, 33);
  randomizebutton->name = "randomizebutton";
  randomizebutton->setPosition(43, 306);
  randomizebutton->setScale(0.8);
  // Twelve or fewer pieces always fit the tray, so there is nothing to redeal.
  if (count < 13) randomizebutton->setAlpha(0);

  backbutton = runtime.newImage("backbutton.png", 63, 64);
  backbutton->name = "backbutton";
  backbutton->setPosition(443, 295);
  backbutton->setScale(0.7);
  if (backbuttontint) backbutton->setTint(backbuttontint->r, backbuttontint->g, backbuttontint->b);

  sirenbutton = runtime.newImage("sirenbutton.png", 63, 64);
  sirenbutton->name = "sirenbutton";
  sirenbutton->setPosition(443, 30);
  sirenbutton->setScale(0.8);
  sirenbutton->setAlpha(0);

  hornbutton = runtime.newImage("hornbutton.png", 63, 64);
  hornbutton->name = "hornbutton";
  hornbutton->setPosition(133, 30);
  hornbutton->setScale(0.8);
  hornbutton->setAlpha(0);
}

bool withinbounds(const platform::DisplayObject& object, double x, double y) {
  const double left = object.x() - object.width() / 2;
  const double top = object.y() - object.height() / 2;
  return left <= x && x <= left + object.width() && top <= y && y <= top + object.height();
}

}  // namespace quindle::scenes::puzzle
