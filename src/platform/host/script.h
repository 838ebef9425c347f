#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/host/host.h"

namespace quindle::platform {

// Lines of a script: "wait MS", "frames N", "tap X Y", "drag X1 Y1 X2 Y2 MS", "down X Y",
// "move X Y", "up X Y", "key NAME", "answer N", "shot FILE.png", "expect-scene NAME",
// "goto NAME", "objects [PREFIX]", "bounds [PREFIX]", "settings", "set KEY VALUE". Keys are "back",
// "volumeUp" and "volumeDown"; frames are whole; a drag takes 0 ms or more; shots are PNG files.
// Blank lines and lines starting with '#' are skipped. Coordinates are content units.
struct ScriptCommand {
  enum class Kind {
    wait,
    frames,
    tap,
    drag,
    down,
    move,
    up,
    key,
    answer,
    shot,
    expectScene,
    gotoScene,
    objects,
    bounds,
    settings,
    set,
  };
  int line = 0;
  Kind kind = Kind::wait;
  std::vector<double> numbers;
  // The first word after the numbers (a name, a prefix or a key of the settings box).
  std::string text;
  // The second word: the value of a set.
  std::string value;
};

struct ScriptError {
  int line = 0;
  std::string message;
};

using ParsedScript = std::variant<std::vector<ScriptCommand>, ScriptError>;

ParsedScript parseScript(std::string_view text);

// One line of a script; no command for a blank line or a comment.
using ParsedLine = std::variant<std::optional<ScriptCommand>, ScriptError>;
ParsedLine parseScriptLine(std::string_view line, int number);

// The longest line a script may have: a longer one is refused, and the lines after it still run.
constexpr std::size_t kLongestScriptLine = 1 << 20;
// The most a script file may hold, for it is read whole before the run.
constexpr std::uintmax_t kLargestScript = std::uintmax_t{64} << 20;

// Reads a script one line at a time as it arrives. A line longer than kLongestScriptLine is read
// to its end without being kept, so an endless line costs no memory.
class ScriptReader {
 public:
  // Reads at most `limit` bytes in all.
  explicit ScriptReader(std::FILE* in, std::uintmax_t limit = UINTMAX_MAX)
      : in_(in), left_(limit) {}

  enum class Got { line, tooLong, end };
  // The next line into `line`, without its newline; for a line too long, the start of it.
  Got next(std::string& line);
  // The number of the line read last, from 1.
  int number() const { return number_; }
  // Whether the reading stopped at the limit with more to read.
  bool overLimit() const { return overLimit_; }

 private:
  std::FILE* in_;
  std::uintmax_t left_;
  int number_ = 0;
  bool ended_ = false;
  bool overLimit_ = false;
};

// A script file read and checked whole before the run: its commands or its first faulty line,
// and the lines too long, which are refused and left out.
struct ScriptFile {
  ParsedScript parsed;
  std::vector<ScriptError> refused;
};
ScriptFile readScript(std::FILE* in);

// Carries out commands on a host. Errors go to stderr with the script's name and line; the
// listings of objects and settings go to `out`, flushed at once.
class ScriptPlayer {
 public:
  ScriptPlayer(HeadlessHost& host, std::string scriptName, std::string settingsBox,
               std::FILE* out = stdout);

  struct Outcome {
    int code = 0;       // 0, or the run's exit code for this failure
    bool stop = false;  // whether a script file ends here
  };
  Outcome play(const ScriptCommand& command);

  // Reports a line that could not be read.
  void reportError(const ScriptError& error);

 private:
  void fail(int line, const std::string& message);
  void listObjects(const std::string& prefix);
  void listBounds(const std::string& prefix);
  void listSettings();
  bool storeSetting(const ScriptCommand& command);

  HeadlessHost& host_;
  std::string scriptName_;
  std::string settingsBox_;
  std::FILE* out_;
};

// Plays the commands; stops at a quit. Returns the exit code: 0, or 1 after a failed
// expectation or an unwritable screenshot (which end the run) or an unknown scene (which does
// not), with the script's name and line on stderr.
int runScript(HeadlessHost& host, const std::vector<ScriptCommand>& commands,
              const std::string& scriptName, const std::string& settingsBox = "settings");

// Reads commands from `in` one line at a time and carries out each as soon as it arrives, until
// the end of the input or a quit. A line that fails is reported and the run goes on; the exit
// code is that of the last failure, or 0.
int runScriptStream(HeadlessHost& host, std::FILE* in, const std::string& scriptName,
                    const std::string& settingsBox = "settings");

}  // namespace quindle::platform
