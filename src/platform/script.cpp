/*
 * Turns script text into a checked list of commands and plays that list against a headless host.
 * parseScript looks up the first word of a line in one table of names and argument shapes, and
 * gives up at the first bad line, so a faulty script yields an error and no commands. runScript
 * relies on that check: it indexes the numbers by kind without testing how many there are, so a
 * list built by other means must keep the table's shapes.
 */
#include "platform/script.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace quindle::platform {

namespace {

struct Syntax {
  std::string_view name;
  ScriptCommand::Kind kind;
  int numbers;  // how many numeric arguments
  bool text;    // one word after them
};

// The number count must cover the highest index runScript reads for that kind: drag reads n[0] to
// n[4], hence 5.
constexpr Syntax syntaxes[] = {
    {"wait", ScriptCommand::Kind::wait, 1, false},
    {"frames", ScriptCommand::Kind::frames, 1, false},
    {"tap", ScriptCommand::Kind::tap, 2, false},
    {"drag", ScriptCommand::Kind::drag, 5, false},
    {"down", ScriptCommand::Kind::down, 2, false},
    {"move", ScriptCommand::Kind::move, 2, false},
    {"up", ScriptCommand::Kind::up, 2, false},
    {"key", ScriptCommand::Kind::key, 0, true},
    {"answer", ScriptCommand::Kind::answer, 1, false},
    {"shot", ScriptCommand::Kind::shot, 0, true},
    {"expect-scene", ScriptCommand::Kind::expectScene, 0, true},
};

// The whole word must be a finite number: "12" passes, "12px" stops short of the end, and "inf"
// parses but fails isfinite. from_chars reads alike in any locale.
bool parseNumber(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

ParsedScript parseScript(std::string_view text) {
  std::vector<ScriptCommand> commands;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines and comments are skipped, so errors name the line as an editor
    // shows it.
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::istringstream words(line);
    std::string name;
    if (!(words >> name) || name[0] == '#') continue;
    const Syntax* syntax = nullptr;
    for (const auto& s : syntaxes) {
      if (s.name == name) syntax = &s;
    }
    if (!syntax) return ScriptError{number, "unknown command '" + name + "'"};
    ScriptCommand command{number, syntax->kind, {}, {}};
    std::string word;
    // A missing and a malformed number end alike: "tap 10" fails at i = 1 with "tap needs 2
    // numbers".
    for (int i = 0; i < syntax->numbers; ++i) {
      double value = 0;
      if (!(words >> word) || !parseNumber(word, value)) {
        return ScriptError{
            number, name + " needs " +
                        (syntax->numbers == 1 ? std::string("a number")
                                              : std::to_string(syntax->numbers) + " numbers")};
      }
      command.numbers.push_back(value);
    }
    if (syntax->text && !(words >> command.text)) {
      return ScriptError{number, name + " needs a name"};
    }
    // Leftover words are an error, so a name cannot contain spaces and no comment can follow a
    // command.
    if (words >> word) return ScriptError{number, "unexpected '" + word + "' after " + name};
    // numbers[0] exists here because both kinds take one number; zero is allowed.
    if ((syntax->kind == ScriptCommand::Kind::wait ||
         syntax->kind == ScriptCommand::Kind::frames) &&
        command.numbers[0] < 0) {
      return ScriptError{number, name + " cannot go back in time"};
    }
    commands.push_back(std::move(command));
  }
  return commands;
}

int runScript(HeadlessHost& host, const std::vector<ScriptCommand>& commands,
              const std::string& scriptName) {
  using Kind = ScriptCommand::Kind;
  Runtime& runtime = host.runtime();
  for (const auto& c : commands) {
    // Tested before each command, so after a quit the remaining expectations go unchecked and the
    // result is still 0.
    if (runtime.quitRequested()) break;
    const auto& n = c.numbers;
    switch (c.kind) {
      case Kind::wait:
        host.advanceMs(n[0]);
        break;
      case Kind::frames:
        // The cast drops the fraction: "frames 2.9" asks for 2.
        host.frames(static_cast<int>(n[0]));
        break;
      case Kind::tap:
        host.tap(n[0], n[1]);
        break;
      case Kind::drag:
        host.drag(n[0], n[1], n[2], n[3], n[4]);
        break;
      case Kind::down:
        host.down(n[0], n[1]);
        break;
      case Kind::move:
        host.move(n[0], n[1]);
        break;
      case Kind::up:
        host.up(n[0], n[1]);
        break;
      case Kind::key:
        host.pressKey(c.text);
        break;
      case Kind::answer:
        runtime.pushScriptedAnswer(static_cast<int>(n[0]));
        break;
      case Kind::shot:
        if (!host.writeScreenshot(c.text)) {
          std::fprintf(stderr, "quindle: %s line %d: cannot write %s\n", scriptName.c_str(), c.line,
                       c.text.c_str());
          return 1;
        }
        break;
      case Kind::expectScene: {
        const std::string scene = runtime.currentSceneName();
        if (scene != c.text) {
          std::fprintf(stderr, "quindle: %s line %d: expected scene %s, but the scene is %s\n",
                       scriptName.c_str(), c.line, c.text.c_str(),
                       scene.empty() ? "(none)" : scene.c_str());
          return 1;
        }
        break;
      }
    }
  }
  return 0;
}

}  // namespace quindle::platform
