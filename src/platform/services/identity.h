#pragma once

#include <array>
#include <string>

#include "platform/tree/display.h"

namespace quindle::platform {

// Who the game is. The game's configuration hands it to the engine (Runtime::setIdentity);
// the engine keeps nothing of its own.
struct GameIdentity {
  std::string name{};  // the window's title
  std::string version{};
  std::string packageIdentifier{};
  // The store page a product pop-up stands for; the product code is put after it.
  std::string storePageOfProduct{};
  // The buttons of an alert, first to third.
  std::array<Tint, 3> alertButtonColours{};
};

}  // namespace quindle::platform
