// Any file where the settings box should be: the launch reads it without a fault, the scenes
// get values they can use, and the box that opens takes a new value and keeps it.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "fuzzcheck.h"
#include "platform/services/files.h"
#include "platform/services/store.h"
#include "shell/playsettings.h"
#include "support/scratch_folder.h"

namespace {

using quindle::platform::Box;
namespace fs = std::filesystem;

// One folder for the whole run; each input starts from a folder holding only its file.
const fs::path& folder() {
  static quindle::platform::ScratchFolder scratch;
  return scratch.path();
}

void emptyFolder() {
  for (const auto& entry : fs::directory_iterator(folder())) fs::remove_all(entry.path());
}

// What parses comes back the same from its own writing (compared as written, so a stored
// not-a-number counts as itself).
void checkRoundTrip(std::string_view text) {
  std::string error;
  const auto values = Box::parse(text, error);
  if (!values) {
    QUINDLE_FUZZ_CHECK(!error.empty());
    return;
  }
  const std::string written = Box("settings", std::nullopt, *values).serialise();
  const auto again = Box::parse(written, error);
  QUINDLE_FUZZ_CHECK(again.has_value());
  QUINDLE_FUZZ_CHECK(Box("settings", std::nullopt, *again).serialise() == written);
}

void checkLaunch(std::string_view text) {
  emptyFolder();
  quindle::platform::writeRaw(folder() / "settings.box", text);
  const quindle::platform::DataFolder data(folder());
  const auto box = quindle::platform::Store(data).open("settings");

  const auto settings = quindle::shell::readPlaySettings(*box);
  const int n = settings.numberofpieces;
  QUINDLE_FUZZ_CHECK(n == 9 || n == 12 || n == 16 || n == 20 || n == 24);
  QUINDLE_FUZZ_CHECK(std::isfinite(settings.margin) && settings.margin > 0);

  box->store("numberofpieces", 12);
  QUINDLE_FUZZ_CHECK(box->save());
  const std::string saved = box->serialise();
  // The next launch.
  const auto reopened = quindle::platform::Store(data).open("settings");
  QUINDLE_FUZZ_CHECK(reopened->serialise() == saved);
  QUINDLE_FUZZ_CHECK(reopened->retrieveNumber("numberofpieces") == 12);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  checkRoundTrip(text);
  checkLaunch(text);
  return 0;
}
