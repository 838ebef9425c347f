// The scene's buttons: randomize below the tray, back at the bottom right, and the siren and
// horn images that stay invisible.
#pragma once

#include <memory>
#include <optional>

#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/sound.h"

namespace quindle::scenes::puzzle {

struct Buttons {
  std::shared_ptr<platform::Image> randomizebutton;
  std::shared_ptr<platform::Image> backbutton;
  std::shared_ptr<platform::Image> sirenbutton;
  std::shared_ptr<platform::Image> hornbutton;
  // A press that began on the button is under way.
  bool randomizeActive = false;
  bool backActive = false;

  // All four are left on the stage: the scene manager takes randomize and back into the scene's
  // group when the scene is built, the final stacking inserts siren and horn.
  void make(platform::Runtime& runtime, int count, std::optional<platform::Tint> backbuttontint);
};

// The point lies in the object's unscaled box centred on its position, edges included.
bool withinbounds(const platform::DisplayObject& object, double x, double y);

// How the scene's buttons take a press: shaded and clicking when pressed, shaded while the
// finger is on them, the focus kept until the touch ends. True for a release inside, when the
// button acts. The focus is for every touch, or with `pressingTouchOnly` for the pressing one.
bool buttontouched(platform::Runtime& runtime, platform::DisplayObject& button, bool& active,
                   const platform::TouchEvent& event, const platform::SoundHandle& click,
                   bool pressingTouchOnly);

}  // namespace quindle::scenes::puzzle
