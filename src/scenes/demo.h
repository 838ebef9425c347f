#pragma once

#include "platform/runtime.h"

namespace quindle::scenes {

// A small scene that proves the engine end to end until the game's own scenes exist: a
// backdrop, a sun that turns, flowers, and a star that can be dragged. Registered as the scene
// `title` and changed to at once.
void startDemo(platform::Runtime& runtime);

}  // namespace quindle::scenes
