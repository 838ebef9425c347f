#pragma once

#include "platform/scenes.h"

namespace quindle::scenes {

// A small scene that proves the engine end to end until the game's own scenes exist: a
// backdrop, a sun that turns, flowers, and a star that can be dragged. It stands in as the scene
// `title`; it is not the title scene.
void registerDemo(platform::SceneManager& scenes);

}  // namespace quindle::scenes
