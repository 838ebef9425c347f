#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/runtime.h"

namespace quindle::platform {

struct AppOptions {
  // Full screen unless a window size is given.
  std::optional<std::pair<int, int>> window;
  bool headless = false;
  std::string script;
  std::optional<std::string> assets;
  bool help = false;
};

// The arguments after the program's name; an error message on misuse.
std::variant<AppOptions, std::string> parseArguments(const std::vector<std::string>& args);

// Builds the game's first scene on a ready runtime.
using StartGame = std::function<void(Runtime&)>;

// quindle [--window WxH] [--headless --script FILE] [--assets DIR]. Returns the exit code.
int runApp(int argc, char** argv, const StartGame& start);

}  // namespace quindle::platform
