/*
 * Reads text commands, checks them and plays them on a headless host. Text becomes lines in
 * ScriptReader, lines become commands in parseScriptLine, and ScriptPlayer::play turns a command
 * into calls on the host or its runtime. readScript parses a whole file before anything runs,
 * while runScriptStream reads and plays by turns, so a program at the other end of a pipe can wait
 * for an answer before it sends more. play indexes and casts the numbers without checks of its
 * own, so commands must have passed parseScriptLine first.
 */
#include "platform/host/script.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "platform/config.h"
#include "platform/host/touchpoints.h"
#include "platform/services/files.h"
#include "platform/services/scenes.h"
#include "platform/services/store.h"

namespace quindle::platform {

namespace {

using Kind = ScriptCommand::Kind;

// The shape of one command. There is room for two words at most, since parseScriptLine puts the
// first in text and any other in value.
struct Syntax {
  std::string_view name;
  Kind kind;
  int numbers;    // how many numeric arguments
  int words;      // how many words after them
  bool optional;  // whether the words may be left out
};

// A new command needs a row here, a Kind and a case in play(), and a case in refusal() if some
// values cannot be carried out. The five numbers of drag are X1 Y1 X2 Y2 MS, so its time is
// numbers[4].
constexpr Syntax syntaxes[] = {
    {"wait", Kind::wait, 1, 0, false},
    {"frames", Kind::frames, 1, 0, false},
    {"tap", Kind::tap, 2, 0, false},
    {"drag", Kind::drag, 5, 0, false},
    {"down", Kind::down, 2, 0, false},
    {"move", Kind::move, 2, 0, false},
    {"up", Kind::up, 2, 0, false},
    {"key", Kind::key, 0, 1, false},
    {"answer", Kind::answer, 1, 0, false},
    {"shot", Kind::shot, 0, 1, false},
    {"expect-scene", Kind::expectScene, 0, 1, false},
    {"goto", Kind::gotoScene, 0, 1, false},
    {"objects", Kind::objects, 0, 1, true},
    {"bounds", Kind::bounds, 0, 1, true},
    {"settings", Kind::settings, 0, 0, false},
    {"set", Kind::set, 0, 2, false},
};

// The whole word must be a finite number: "12px" fails because the parse stops at the p, and "inf"
// parses but is not finite. After a failure out may still have been changed.
bool parseNumber(const std::string& word, double& out) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, out);
  return ec == std::errc() && ptr == end && std::isfinite(out);
}

// The keys a script can press: those the game listens for.
constexpr std::string_view kKeyNames[] = {"back", "volumeUp", "volumeDown"};

// A key of a box as one word of a listing: escaped as a refused word is shown, whole, with its
// spaces too, so a key of any bytes stays one word of one line. "" stands for the empty key.
std::string keyWord(std::string_view key) {
  // Without the quotes a listing line would show nothing between its spaces, and the value would
  // be taken for the key.
  if (key.empty()) return "\"\"";
  std::string word;
  for (char c : printableForLog(key, key.size())) {
    word += c == ' ' ? std::string("\\x20") : std::string(1, c);
  }
  return word;
}

// The host counts frames, drag steps and buttons in an int.
bool countable(double n) { return n >= INT_MIN && n <= INT_MAX; }

// What is wrong with a well-formed command that the host could not carry out as asked, after
// the command's name; none when nothing is.
std::optional<std::string> refusal(const ScriptCommand& c) {
  // The indexes below rely on parseScriptLine having already read as many numbers as the syntax
  // asks for.
  switch (c.kind) {
    case Kind::wait:
      if (c.numbers[0] < 0) return " cannot go back in time";
      break;
    case Kind::frames:
      if (c.numbers[0] < 0) return " cannot go back in time";
      // Turns away 2.5, which the cast to int in play() would silently cut to 2.
      if (c.numbers[0] != std::floor(c.numbers[0])) return " needs a whole number of frames";
      if (!countable(c.numbers[0])) return " runs at most 2147483647 frames at a time";
      break;
    case Kind::drag:
      if (c.numbers[4] < 0) return " cannot take a negative time";
      // The limit is on frames, not on milliseconds, and a part of a frame counts as a whole one.
      if (!countable(std::ceil(c.numbers[4] / BuildConfig::frameMs))) {
        return " takes at most 2147483647 frames";
      }
      break;
    case Kind::answer:
      // Both tests guard the cast to int in play(), which is undefined for a value out of range.
      // Negative whole numbers pass here.
      if (c.numbers[0] != std::floor(c.numbers[0]) || !countable(c.numbers[0])) {
        return " needs the number of a button";
      }
      break;
    case Kind::key: {
      std::string names;
      // The list for the message is built while searching and dropped if the key is found.
      for (std::string_view known : kKeyNames) {
        if (known == c.text) return std::nullopt;
        names += (names.empty() ? "" : ", ") + std::string(known);
      }
      return ": there is no key '" + excerptForLog(c.text) + "' (the keys are " + names + ")";
    }
    case Kind::shot:
      // A size of 4 is ".png" alone, with no name before it.
      if (!c.text.ends_with(".png") || c.text.size() == 4) {
        return " writes PNG files: the name must end in .png";
      }
      break;
    case Kind::set: {
      double value = 0;
      const char* begin = c.value.data();
      const char* end = begin + c.value.size();
      auto [ptr, ec] = std::from_chars(begin, end, value);
      // Refuses what reads as a number to its last character but cannot be stored as one, such as
      // "1e999" or "nan". "12px" stops the parse early and "true" never starts it, so both pass
      // and are stored as they are.
      if (ptr == end && (ec != std::errc() || !std::isfinite(value))) {
        return " needs a finite number, true, false or a word";
      }
      break;
    }
    default:
      break;
  }
  return std::nullopt;
}

std::string wordsNeeded(const Syntax& syntax) {
  if (syntax.kind == Kind::set) return " needs a key and a value";
  return " needs a name";
}

// The refusal of a line too long, showing how it starts.
ScriptError lineTooLong(int number, std::string_view start) {
  return {number, "a line longer than " + std::to_string(kLongestScriptLine) +
                      " bytes is refused: '" + excerptForLog(start) + "'"};
}

}  // namespace

// Gives an error, an empty optional for a line with nothing to do, or a command. "drag 0 0 50 0
// 200" finds the drag row, reads five numbers, looks for no words, makes sure nothing is left
// over, and then asks refusal() about the time.
ParsedLine parseScriptLine(std::string_view text, int number) {
  std::string line(text);
  if (!line.empty() && line.back() == '\r') line.pop_back();
  std::istringstream words(line);
  std::string name;
  // Leading spaces are skipped before the test, so an indented '#' is a comment too. After a
  // command it is not: "tap 1 2 # here" is refused for the unexpected '#'.
  if (!(words >> name) || name[0] == '#') return std::optional<ScriptCommand>{};
  const Syntax* syntax = nullptr;
  for (const auto& s : syntaxes) {
    if (s.name == name) syntax = &s;
  }
  if (!syntax) return ScriptError{number, "unknown command '" + excerptForLog(name) + "'"};
  ScriptCommand command{number, syntax->kind, {}, {}, {}};
  std::string word;
  for (int i = 0; i < syntax->numbers; ++i) {
    double value = 0;
    // A missing number and a malformed one get the same message.
    if (!(words >> word) || !parseNumber(word, value)) {
      return ScriptError{number,
                         name + " needs " +
                             (syntax->numbers == 1 ? std::string("a number")
                                                   : std::to_string(syntax->numbers) + " numbers")};
    }
    command.numbers.push_back(value);
  }
  for (int i = 0; i < syntax->words; ++i) {
    std::string& into = i == 0 ? command.text : command.value;
    // A word that may be left out stays an empty string, which the listings receive as their
    // prefix.
    if (!(words >> into) && !syntax->optional)
      return ScriptError{number, name + wordsNeeded(*syntax)};
  }
  if (words >> word)
    return ScriptError{number, "unexpected '" + excerptForLog(word) + "' after " + name};
  if (auto why = refusal(command)) return ScriptError{number, name + *why};
  return std::optional<ScriptCommand>{std::move(command)};
}

// Got::line may come with an empty string, for a blank line; Got::end means nothing was read at
// all. A last line without a newline is still returned, and the end is reported by the next call.
ScriptReader::Got ScriptReader::next(std::string& line) {
  line.clear();
  if (ended_) return Got::end;
  bool any = false, tooLong = false;
  for (;;) {
    const int c = std::getc(in_);
    if (c == EOF) {
      ended_ = true;
      break;
    }
    // Tested after a byte has been read, so a script of exactly the limit meets EOF first and is
    // not counted as over it.
    if (left_ == 0) {
      ended_ = overLimit_ = true;
      break;
    }
    --left_;
    any = true;
    if (c == '\n') break;
    // Bytes past the limit are read and dropped up to the newline, so the next call starts on a
    // fresh line. A line of exactly kLongestScriptLine bytes still fits.
    if (line.size() < kLongestScriptLine) {
      line.push_back(static_cast<char>(c));
    } else {
      tooLong = true;
    }
  }
  if (!any) return Got::end;
  ++number_;
  return tooLong ? Got::tooLong : Got::line;
}

// Lines too long are gathered in refused and reading goes on, but the first line that does not
// parse ends it. The commands before that line are dropped, as parsed holds either commands or an
// error.
ScriptFile readScript(std::FILE* in) {
  ScriptFile file;
  std::vector<ScriptCommand> commands;
  ScriptReader reader(in, kLargestScript);
  std::string line;
  for (ScriptReader::Got got; (got = reader.next(line)) != ScriptReader::Got::end;) {
    if (got == ScriptReader::Got::tooLong) {
      file.refused.push_back(lineTooLong(reader.number(), line));
      continue;
    }
    auto parsed = parseScriptLine(line, reader.number());
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
      file.parsed = std::move(*error);
      return file;
    }
    if (auto& command = std::get<std::optional<ScriptCommand>>(parsed)) {
      commands.push_back(std::move(*command));
    }
  }
  // Even if all the lines read were good, none is kept, so a script cut short is never run in
  // part.
  if (reader.overLimit()) {
    file.parsed = ScriptError{
        reader.number(), "the script goes on past " + std::to_string(kLargestScript) + " bytes"};
  } else {
    file.parsed = std::move(commands);
  }
  return file;
}

// Works on text already in memory, without the size limits of ScriptReader. Blank lines and
// comments are counted too, so the number in an error matches the text.
ParsedScript parseScript(std::string_view text) {
  std::vector<ScriptCommand> commands;
  std::istringstream in{std::string(text)};
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    auto parsed = parseScriptLine(line, ++number);
    if (auto* error = std::get_if<ScriptError>(&parsed)) return *error;
    if (auto& command = std::get<std::optional<ScriptCommand>>(parsed)) {
      commands.push_back(std::move(*command));
    }
  }
  return commands;
}

// Keeps a reference to the host, which must outlive the player. The output file is used but never
// closed here.
ScriptPlayer::ScriptPlayer(HeadlessHost& host, std::string scriptName, std::string settingsBox,
                           std::FILE* out)
    : host_(host),
      scriptName_(std::move(scriptName)),
      settingsBox_(std::move(settingsBox)),
      out_(out) {}

// Prints the message and nothing more; exit codes are left to the callers.
void ScriptPlayer::fail(int line, const std::string& message) {
  std::fprintf(stderr, "quindle: %s line %d: %s\n", scriptName_.c_str(), line, message.c_str());
  std::fflush(stderr);
}

void ScriptPlayer::reportError(const ScriptError& error) { fail(error.line, error.message); }

// The closing line is printed even when nothing matched, so a reader can tell an empty listing
// from one still on its way. The other listings end in the same manner.
void ScriptPlayer::listObjects(const std::string& prefix) {
  for (const auto& place : touchableObjects(host_.runtime(), prefix)) {
    std::fprintf(out_, "%s\n", describePlace(place).c_str());
  }
  std::fputs("objects end\n", out_);
  std::fflush(out_);
}

void ScriptPlayer::listBounds(const std::string& prefix) {
  for (const DisplayObject* object : shownObjects(host_.runtime(), prefix)) {
    // Objects without a box on screen are left out of the listing.
    if (const auto box = screenBox(*object)) {
      std::fprintf(out_, "%s\n", describeBounds(object->name, *box).c_str());
    }
  }
  std::fputs("bounds end\n", out_);
  std::fflush(out_);
}

void ScriptPlayer::listSettings() {
  const auto box = openBox(host_.runtime(), settingsBox_);
  // keys() comes sorted, as the box keeps them.
  for (const auto& key : box->keys()) {
    std::ostringstream line;
    // The key was just listed by the same box, so there is a value to dereference.
    line << "setting " << keyWord(key) << ' ' << *box->retrieve(key);
    std::fprintf(out_, "%s\n", line.str().c_str());
  }
  std::fputs("settings end\n", out_);
  std::fflush(out_);
}

// The type follows from the spelling: "5" is stored as a number, "true" as a boolean and "5px" as
// text. The box is saved after each set, and the result tells whether that worked.
bool ScriptPlayer::storeSetting(const ScriptCommand& command) {
  const auto box = openBox(host_.runtime(), settingsBox_);
  double number = 0;
  if (parseNumber(command.value, number)) {
    box->store(command.text, number);
  } else if (command.value == "true" || command.value == "false") {
    box->store(command.text, command.value == "true");
  } else {
    box->store(command.text, command.value);
  }
  return box->save();
}

// Returns code 1 for a command that failed. The stop flag is a matter for runScript;
// runScriptStream ignores it.
ScriptPlayer::Outcome ScriptPlayer::play(const ScriptCommand& c) {
  Runtime& runtime = host_.runtime();
  const auto& n = c.numbers;
  switch (c.kind) {
    case Kind::wait:
      host_.advanceMs(n[0]);
      break;
    case Kind::frames:
      host_.frames(static_cast<int>(n[0]));
      break;
    case Kind::tap:
      host_.tap(n[0], n[1]);
      break;
    case Kind::drag:
      host_.drag(n[0], n[1], n[2], n[3], n[4]);
      break;
    case Kind::down:
      host_.down(n[0], n[1]);
      break;
    case Kind::move:
      host_.move(n[0], n[1]);
      break;
    case Kind::up:
      host_.up(n[0], n[1]);
      break;
    case Kind::key:
      host_.pressKey(c.text);
      break;
    case Kind::answer:
      runtime.pushScriptedAnswer(static_cast<int>(n[0]));
      break;
    case Kind::shot:
      if (!host_.writeScreenshot(c.text)) {
        fail(c.line, "cannot write " + excerptForLog(c.text));
        return {1, true};
      }
      break;
    case Kind::expectScene: {
      const std::string scene = runtime.currentSceneName();
      // The whole name must match, with case. When no scene is current the name is empty and shown
      // as (none).
      if (scene != c.text) {
        fail(c.line, "expected scene " + excerptForLog(c.text) + ", but the scene is " +
                         (scene.empty() ? "(none)" : scene));
        return {1, true};
      }
      break;
    }
    case Kind::gotoScene: {
      auto& scenes = runtime.service<SceneManager>();
      // Checked first, so that a misspelt name is reported with its line. The run goes on in the
      // scene it was in.
      if (!scenes.hasScene(c.text)) {
        fail(c.line, "there is no scene named " + excerptForLog(c.text));
        return {1, false};
      }
      scenes.gotoScene(c.text, SceneEffect::crossfade);
      break;
    }
    case Kind::objects:
      listObjects(c.text);
      break;
    case Kind::bounds:
      listBounds(c.text);
      break;
    case Kind::settings:
      listSettings();
      break;
    case Kind::set:
      if (!storeSetting(c)) {
        fail(c.line, "the settings box could not be saved");
        return {1, false};
      }
      break;
  }
  return {};
}

// The code is the highest seen, so a later success does not hide a failure: an unknown scene
// followed by good commands still gives 1.
int runScript(HeadlessHost& host, const std::vector<ScriptCommand>& commands,
              const std::string& scriptName, const std::string& settingsBox) {
  ScriptPlayer player(host, scriptName, settingsBox);
  int code = 0;
  for (const auto& command : commands) {
    // Asked before each command, so what follows a quit is not played.
    if (host.runtime().quitRequested()) break;
    const auto outcome = player.play(command);
    code = std::max(code, outcome.code);
    if (outcome.stop) break;
  }
  return code;
}

int runScriptStream(HeadlessHost& host, std::FILE* in, const std::string& scriptName,
                    const std::string& settingsBox) {
  ScriptPlayer player(host, scriptName, settingsBox);
  ScriptReader reader(in);
  int code = 0;
  std::string line;
  // The quit is checked before reading, because next() blocks until input comes and would hold up
  // the exit.
  while (!host.runtime().quitRequested()) {
    const ScriptReader::Got got = reader.next(line);
    if (got == ScriptReader::Got::end) break;
    // The rest of a line too long has already been read past, so it becomes an ordinary error and
    // the following line is read as usual.
    ParsedLine parsed = got == ScriptReader::Got::tooLong
                            ? ParsedLine(lineTooLong(reader.number(), line))
                            : parseScriptLine(line, reader.number());
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
      player.reportError(*error);
      // An unreadable line counts as 2 and a failed command as 1, and the larger is kept: a bad
      // line followed by a failed expectation gives 2.
      code = std::max(code, 2);
    } else if (auto& command = std::get<std::optional<ScriptCommand>>(parsed)) {
      code = std::max(code, player.play(*command).code);
    }
  }
  return code;
}

}  // namespace quindle::platform
