#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host.h"

namespace quindle::platform {

// Lines of a script: "wait MS", "frames N", "tap X Y", "drag X1 Y1 X2 Y2 MS", "down X Y",
// "move X Y", "up X Y", "key NAME", "answer N", "shot FILE.png", "expect-scene NAME".
// Blank lines and lines starting with '#' are skipped. Coordinates are content units.
struct ScriptCommand {
  enum class Kind { wait, frames, tap, drag, down, move, up, key, answer, shot, expectScene };
  int line = 0;
  Kind kind = Kind::wait;
  std::vector<double> numbers;
  std::string text;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

using ParsedScript = std::variant<std::vector<ScriptCommand>, ScriptError>;

ParsedScript parseScript(std::string_view text);

// Plays the commands; stops at a quit. Returns the exit code: 0, or 1 after a failed
// expectation or an unwritable screenshot, with the script's name and line on stderr.
int runScript(HeadlessHost& host, const std::vector<ScriptCommand>& commands,
              const std::string& scriptName);

}  // namespace quindle::platform
