#pragma once

// The parents' page: the credits, a request to rate the app and the maker's links.

#include <string_view>

#include "platform/services/scenes.h"
#include "shell/buildsettings.h"

namespace quindle::scenes::parents {

inline constexpr std::string_view kSceneName = "credits2";

// The store the page links into. The game passes the build's own; a test may build the page
// of any flavour.
struct PageFlavour {
  shell::StoreFlavour store = shell::kBuildStoreFlavour;
  // Counts only in the Google flavour.
  bool googleplus = shell::kBuildGooglePlus;
};

void registerCredits2(platform::SceneManager& scenes, PageFlavour flavour);

}  // namespace quindle::scenes::parents
