// Any script text: the reader never faults, a file and the same lines read one at a time agree,
// and every command it lets through is one the host can carry out as written.
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "fuzzcheck.h"
#include "platform/config.h"
#include "platform/host/script.h"

namespace {

using quindle::platform::ParsedLine;
using quindle::platform::ScriptCommand;
using quindle::platform::ScriptError;
using Kind = ScriptCommand::Kind;

bool fitsAnInt(double n) { return n == std::floor(n) && n >= INT_MIN && n <= INT_MAX; }

void checkCommand(const ScriptCommand& c) {
  for (double n : c.numbers) QUINDLE_FUZZ_CHECK(std::isfinite(n));
  switch (c.kind) {
    case Kind::wait:
      QUINDLE_FUZZ_CHECK(c.numbers.size() == 1 && c.numbers[0] >= 0);
      break;
    case Kind::frames:
      // The host counts frames in an int.
      QUINDLE_FUZZ_CHECK(c.numbers.size() == 1 && c.numbers[0] >= 0 && fitsAnInt(c.numbers[0]));
      break;
    case Kind::answer:
      QUINDLE_FUZZ_CHECK(c.numbers.size() == 1 && fitsAnInt(c.numbers[0]));
      break;
    case Kind::tap:
    case Kind::down:
    case Kind::move:
    case Kind::up:
      QUINDLE_FUZZ_CHECK(c.numbers.size() == 2);
      break;
    case Kind::drag:
      // One move a frame for the drag's time, counted in an int as the host counts them.
      QUINDLE_FUZZ_CHECK(c.numbers.size() == 5 && c.numbers[4] >= 0 &&
                         std::ceil(c.numbers[4] / quindle::platform::BuildConfig::frameMs - 1e-9) <=
                             INT_MAX);
      break;
    case Kind::key:
      QUINDLE_FUZZ_CHECK(c.text == "back" || c.text == "volumeUp" || c.text == "volumeDown");
      break;
    case Kind::shot:
      QUINDLE_FUZZ_CHECK(c.text.size() > 4 && c.text.ends_with(".png"));
      break;
    case Kind::expectScene:
    case Kind::gotoScene:
    case Kind::set:
      QUINDLE_FUZZ_CHECK(!c.text.empty());
      break;
    case Kind::objects:
    case Kind::bounds:
    case Kind::settings:
      break;
  }
}

// Every comparable field: the fuzzer's doubles are compared bit for bit through ==, and all are
// finite.
bool same(const ScriptCommand& a, const ScriptCommand& b) {
  return a.line == b.line && a.kind == b.kind && a.numbers == b.numbers && a.text == b.text &&
         a.value == b.value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto whole = quindle::platform::parseScript(text);

  // The same text a line at a time, as --script - reads it, up to the first refused line.
  std::vector<ScriptCommand> lines;
  std::optional<ScriptError> refused;
  int number = 0;
  for (std::size_t start = 0; start < text.size() && !refused;) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ParsedLine parsed =
        quindle::platform::parseScriptLine(text.substr(start, end - start), ++number);
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
      QUINDLE_FUZZ_CHECK(error->line == number && !error->message.empty());
      refused = *error;
    } else if (auto& command = std::get<std::optional<ScriptCommand>>(parsed)) {
      QUINDLE_FUZZ_CHECK(command->line == number);
      checkCommand(*command);
      lines.push_back(std::move(*command));
    }
    start = end + 1;
  }

  if (const auto* error = std::get_if<ScriptError>(&whole)) {
    QUINDLE_FUZZ_CHECK(refused && refused->line == error->line &&
                       refused->message == error->message);
  } else {
    QUINDLE_FUZZ_CHECK(!refused);
    const auto& commands = std::get<std::vector<ScriptCommand>>(whole);
    QUINDLE_FUZZ_CHECK(commands.size() == lines.size());
    for (std::size_t i = 0; i < commands.size(); ++i)
      QUINDLE_FUZZ_CHECK(same(commands[i], lines[i]));
  }
  return 0;
}
