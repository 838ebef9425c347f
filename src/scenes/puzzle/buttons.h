// What the scene's buttons share: their release box and how they take a press.
#pragma once

#include "platform/display.h"
#include "platform/runtime.h"
#include "platform/sound.h"

namespace quindle::scenes::puzzle {

// The point lies in the object's unscaled box centred on its position, edges included.
bool withinbounds(const platform::DisplayObject& object, double x, double y);

// How the scene's buttons take a press: shaded and clicking when pressed, shaded while the
// finger is on them, the focus kept until the touch ends. True for a release inside, when the
// button acts. The focus is for every touch, or with `pressingTouchOnly` for the pressing one.
bool buttontouched(platform::Runtime& runtime, platform::DisplayObject& button, bool& active,
                   const platform::TouchEvent& event, const platform::SoundHandle& click,
                   bool pressingTouchOnly);

}  // namespace quindle::scenes::puzzle
