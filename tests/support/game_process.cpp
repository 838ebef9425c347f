/*
 * Runs the game binary as a child process in a folder of its own and talks to it through two
 * pipes: commands go to its standard input, replies come back line by line from its standard
 * output, and its standard error lands in a file for errors(). objects() and bounds() send one
 * command and gather lines up to the matching end line. A failed start throws nothing; the checks
 * of in_, out_ and pid_ guard the later calls. finish() closes the input, waits for the game and
 * keeps its exit code.
 */
#include "support/game_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <sstream>

extern char** environ;

namespace quindle::testing {

namespace {

// Long enough for a sanitizer build on a busy machine; only a hung game waits this long.
constexpr int kSilenceMs = 60000;

// Gives nothing for a line of another shape, which lets objects() drop stray output and the end
// line. The touch point is read as text because "-" stands there when an object has none.
std::optional<ListedObject> parseObject(const std::string& line) {
  std::istringstream words(line);
  std::string word, tx, ty;
  ListedObject object;
  if (!(words >> word >> object.name >> object.x >> object.y >> tx >> ty) || word != "object") {
    return std::nullopt;
  }
  if (tx != "-") object.touchX = std::stod(tx);
  if (ty != "-") object.touchY = std::stod(ty);
  return object;
}

std::optional<ListedBox> parseBox(const std::string& line) {
  std::istringstream words(line);
  std::string word;
  ListedBox box;
  if (!(words >> word >> box.name >> box.left >> box.top >> box.right >> box.bottom) ||
      word != "bounds") {
    return std::nullopt;
  }
  return box;
}

}  // namespace

GameProcess::GameProcess(std::vector<std::string> args, std::vector<std::string> environment,
                         const Prepare& prepare)
    : GameProcess(true, std::move(args), std::move(environment), prepare) {}

GameProcess GameProcess::windowed(std::vector<std::string> args,
                                  std::vector<std::string> environment) {
  return GameProcess(false, std::move(args), std::move(environment), {});
}

GameProcess::GameProcess(bool headless, std::vector<std::string> args,
                         std::vector<std::string> environment, const Prepare& prepare) {
  const std::filesystem::path dataHome = folder_.path() / "data";
  // Runs before the game starts, so files placed here are found by it. The data folder is only
  // named, not created.
  if (prepare) prepare(dataHome);
  // Not inherited by games started later, so closing one game's input ends that game's input.
  int toGame[2], fromGame[2];
  if (pipe2(toGame, O_CLOEXEC) != 0) return;
  if (pipe2(fromGame, O_CLOEXEC) != 0) {
    close(toGame[0]);
    close(toGame[1]);
    return;
  }
  const std::string errors = (folder_.path() / "stderr.txt").string();
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in the order they are added. The copies at 0 and 1 do not inherit
  // close-on-exec, so they survive into the game while the originals are closed.
  posix_spawn_file_actions_adddup2(&actions, toGame[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromGame[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  for (int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1]}) {
    posix_spawn_file_actions_addclose(&actions, fd);
  }
  // The binary is started after this change of folder, so a relative QUINDLE_BINARY would be
  // looked up in the new one.
  posix_spawn_file_actions_addchdir_np(&actions, folder_.path().c_str());

  std::vector<std::string> argv{QUINDLE_BINARY};
  if (headless) argv.insert(argv.end(), {"--headless", "--script", "-"});
  argv.insert(argv.end(), args.begin(), args.end());
  // Keeps the "=", so "HOME=/x" gives "HOME=". An entry without one gives an empty name, as npos +
  // 1 wraps to 0.
  auto named = [](std::string_view entry) { return entry.substr(0, entry.find('=') + 1); };
  std::vector<std::string> env = std::move(environment);
  // The caller's entries win over these, and these win over the inherited environment.
  for (std::string mine : {"XDG_DATA_HOME=" + dataHome.string(), "HOME=" + folder_.path().string(),
                           std::string("SDL_AUDIODRIVER=dummy")}) {
    if (std::none_of(env.begin(), env.end(),
                     [&](const std::string& given) { return named(given) == named(mine); })) {
      env.push_back(std::move(mine));
    }
  }
  // The inherited environment, less what is set here.
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    const bool replaced = std::any_of(env.begin(), env.end(), [&](const std::string& mine) {
      return named(entry) == named(mine);
    });
    if (!replaced) env.emplace_back(entry);
  }
  auto pointers = [](std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
  };
  // The pointers lead into the strings, so they are taken only once both vectors have stopped
  // growing.
  auto argp = pointers(argv);
  auto envp = pointers(env);
  pid_t pid = 0;
  const int failed =
      posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, argp.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The game's ends must be closed here: while this process held a writing end of the output pipe,
  // reading would never reach its end.
  close(toGame[0]);
  close(fromGame[1]);
  if (failed != 0) {
    close(toGame[1]);
    close(fromGame[0]);
    return;
  }
  pid_ = pid;
  in_ = toGame[1];
  out_ = fromGame[0];
  // A game that died must not kill the test with SIGPIPE.
  ::signal(SIGPIPE, SIG_IGN);
}

GameProcess::~GameProcess() {
  // Kills instead of waiting, since the game may hang; finish() then collects the process.
  if (pid_ > 0 && !exitCode_) {
    kill(pid_, SIGKILL);
    finish();
  }
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
}

void GameProcess::send(std::string_view line) {
  if (in_ < 0) return;
  std::string text(line);
  text += '\n';
  std::size_t done = 0;
  // A write may take only part of the text. On an error, as when the game has died, the rest is
  // dropped and the missing reply tells the caller.
  while (done < text.size()) {
    const ssize_t n = write(in_, text.data() + done, text.size() - done);
    if (n <= 0) return;
    done += static_cast<std::size_t>(n);
  }
}

std::optional<std::string> GameProcess::readLine() {
  while (true) {
    // One read can bring several lines, so the buffer is emptied before the pipe is asked again.
    if (const auto end = buffer_.find('\n'); end != std::string::npos) {
      std::string line = buffer_.substr(0, end);
      buffer_.erase(0, end + 1);
      return line;
    }
    if (out_ < 0) return std::nullopt;
    pollfd wanted{out_, POLLIN, 0};
    // The time starts afresh with each wait: it limits the silence, not the whole reply.
    if (poll(&wanted, 1, kSilenceMs) <= 0) return std::nullopt;
    char chunk[4096];
    const ssize_t n = read(out_, chunk, sizeof chunk);
    if (n <= 0) {
      close(out_);
      out_ = -1;
      if (buffer_.empty()) return std::nullopt;
      // Output that ends without a newline still counts: "abc" becomes "abc\n", is returned as a
      // line, and the next call returns nothing.
      buffer_ += '\n';
      continue;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
  }
}

// The result includes the closing line; if it is absent, the game ended or fell silent.
std::vector<std::string> GameProcess::readUntil(std::string_view last) {
  std::vector<std::string> lines;
  while (auto line = readLine()) {
    lines.push_back(*line);
    if (*line == last) break;
  }
  return lines;
}

std::vector<ListedObject> GameProcess::objects(std::string_view prefix) {
  send(prefix.empty() ? std::string("objects") : "objects " + std::string(prefix));
  std::vector<ListedObject> out;
  for (const auto& line : readUntil("objects end")) {
    if (auto object = parseObject(line)) out.push_back(std::move(*object));
  }
  return out;
}

std::vector<ListedBox> GameProcess::bounds(std::string_view prefix) {
  send(prefix.empty() ? std::string("bounds") : "bounds " + std::string(prefix));
  std::vector<ListedBox> out;
  for (const auto& line : readUntil("bounds end")) {
    if (auto box = parseBox(line)) out.push_back(std::move(*box));
  }
  return out;
}

std::optional<ListedObject> GameProcess::object(std::string_view name) {
  for (auto& listed : objects(name)) {
    // The name was sent as a prefix, so "picture1" may bring "picture10" too.
    if (listed.name == name) return listed;
  }
  return std::nullopt;
}

void GameProcess::signal(int number) {
  // Once the game has been waited for, its process number may belong to another process.
  if (pid_ > 0 && !exitCode_) kill(pid_, number);
}

int GameProcess::finish() {
  if (exitCode_) return *exitCode_;
  // Ending the input comes before the wait, which has no time limit: a game still reading commands
  // would otherwise never finish.
  if (in_ >= 0) {
    close(in_);
    in_ = -1;
  }
  if (pid_ <= 0) return -1;
  int status = 0;
  if (waitpid(pid_, &status, 0) != pid_) return -1;
  // A game ended by a signal gives -1, the same as one that never started.
  exitCode_ = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return *exitCode_;
}

std::string GameProcess::errors() const { return platform::readRaw(folder_.path() / "stderr.txt"); }

}  // namespace quindle::testing
