#pragma once

// The real game binary run headless as a coprocess: a test writes script lines to it and reads
// what it prints, the way a child's taps arrive one at a time. Tests of whole scenes use it to
// find what to touch with `objects` before touching it.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_folder.h"

namespace quindle::testing {

// "object NAME X Y TX TY" as a test reads it back.
struct ListedObject {
  std::string name;
  double x = 0, y = 0;
  std::optional<double> touchX, touchY;
};

// "bounds NAME LEFT TOP RIGHT BOTTOM" as a test reads it back.
struct ListedBox {
  std::string name;
  double left = 0, top = 0, right = 0, bottom = 0;
};

class GameProcess {
 public:
  // What a test puts in place before the game starts, given the folder XDG_DATA_HOME names
  // (not made yet): a data folder left by an earlier run, or something in the way of one.
  using Prepare = std::function<void(const std::filesystem::path& dataHome)>;

  // Starts `quindle --headless --script - ARGS...` with a data folder and working folder of
  // its own; `environment` adds NAME=VALUE entries, or replaces those of the same name.
  explicit GameProcess(std::vector<std::string> args = {},
                       std::vector<std::string> environment = {}, const Prepare& prepare = {});
  // The same for a run with a window: `quindle ARGS...`.
  static GameProcess windowed(std::vector<std::string> args, std::vector<std::string> environment);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;
  GameProcess(GameProcess&&) = delete;

  bool running() const { return pid_ > 0; }
  const std::filesystem::path& folder() const { return folder_.path(); }

  // One line of script.
  void send(std::string_view line);
  // The next line it prints; none once it has ended or after a minute of silence.
  std::optional<std::string> readLine();
  // Every line up to and including `last`; what came before it when it never came.
  std::vector<std::string> readUntil(std::string_view last);

  // `objects PREFIX`, read back.
  std::vector<ListedObject> objects(std::string_view prefix = {});
  std::optional<ListedObject> object(std::string_view name);
  // `bounds PREFIX`, read back.
  std::vector<ListedBox> bounds(std::string_view prefix = {});

  // Sends it a signal, as a user's kill or Ctrl-C does.
  void signal(int number);

  // Closes its input and waits for it to end; its exit code (-1 when it was killed).
  int finish();
  // Everything it wrote to stderr; complete after finish().
  std::string errors() const;

 private:
  GameProcess(bool headless, std::vector<std::string> args, std::vector<std::string> environment,
              const Prepare& prepare);

  platform::ScratchFolder folder_;
  int pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffer_;
  std::optional<int> exitCode_;
};

}  // namespace quindle::testing
