// How the scene's buttons take a press.
#pragma once

#include "scenes/controls.h"

namespace quindle::scenes::puzzle {

// Shaded and clicking when pressed, shaded while the finger is on them, the focus kept until the
// touch ends, acting on a release inside; a cancelled press leaves the button pressed as it was.
// The focus is for every touch, or with `pressingTouchOnly` for the pressing one.
PressOptions buttonpress(bool pressingTouchOnly);

}  // namespace quindle::scenes::puzzle
