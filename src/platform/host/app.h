#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/runtime.h"

namespace quindle::platform {

struct AppOptions {
  // Full screen unless a window size is given.
  std::optional<std::pair<int, int>> window;
  bool headless = false;
  // A file, or "-" for standard input.
  std::string script;
  std::optional<std::string> assets;
  // Taken by every seeding of the random source from the clock.
  std::optional<std::uint32_t> seed;
  std::vector<std::string> devSwitches;
  bool help = false;
  bool version = false;
};

// The arguments after the program's name; an error message on misuse.
std::variant<AppOptions, std::string> parseArguments(const std::vector<std::string>& args);

// Whether an OpenGL driver that names itself so (GL_RENDERER) draws on the CPU.
bool isSoftwareRasterizer(std::string_view glRenderer);

// Builds the game's first scene on a ready runtime.
using StartGame = std::function<void(Runtime&)>;

// quindle [--window WxH] [--headless --script FILE|-] [--assets DIR] [--seed N] [--dev NAME]...
// or --version or --help. Returns the exit code: 1 when the game cannot start (no display, no
// asset folder), 2 on misuse. Scripts reach the settings box of that name.
int runApp(int argc, char** argv, const StartGame& start,
           const std::string& settingsBox = "settings");

}  // namespace quindle::platform
