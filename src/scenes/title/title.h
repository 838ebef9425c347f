#pragma once

#include "platform/services/scenes.h"
#include "shell/buildsettings.h"

namespace quindle::scenes {

// The title scene `title`: the puzzle strip, the settings panel, the notices and the Parents
// gate. The store flavour chooses the layout and the advert's link; the game passes its build's.
void registerTitle(platform::SceneManager& scenes, shell::StoreFlavour flavour);
// Begins decoding the title's pictures on worker threads without making its module, so that the
// splash's last seconds pay for the title's first build.
void preloadTitlePictures(platform::Runtime& runtime);

}  // namespace quindle::scenes
