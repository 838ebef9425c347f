// Any rating.data and any platform version: the launch step reads them without a fault, writes
// only counts the next launch understands, and only the count of a fourth launch ever asks.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "fuzzcheck.h"
#include "platform/services/files.h"
#include "startup/rating.h"
#include "startup/ratingprompt.h"
#include "support/scratch_folder.h"

namespace {

using namespace quindle::shell;
using namespace quindle::startup;
namespace fs = std::filesystem;

// The run's data folder, the game's for every input.
const fs::path& folder() {
  static const quindle::platform::ScratchFolder scratch;
  return scratch.path();
}

const quindle::platform::DataFolder& gameData() {
  static const quindle::platform::DataFolder data(folder());
  return data;
}

bool known(std::string_view content) { return parseRatingState(content) != RatingState::kUnknown; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const auto flavour = input.PickValueInArray(kAllStoreFlavours);
  const bool isIOS = input.ConsumeBool();
  std::optional<std::string> version;
  if (input.ConsumeBool()) version = input.ConsumeRandomLengthString(12);
  const std::string file = input.ConsumeRemainingBytesAsString();

  const double number = platformVersionNumber(version);
  QUINDLE_FUZZ_CHECK(std::isfinite(number) && number >= 0 && number < 10000);

  // As a launch meets the file: from the documents folder, cut at the read limit.
  fs::create_directories(folder() / "documents");
  quindle::platform::writeRaw(folder() / "documents" / std::string(kRatingFileName), file);
  const std::optional<std::string> content = readDocumentFile(gameData(), kRatingFileName);
  QUINDLE_FUZZ_CHECK(content && content->size() <= kRatingReadLimit);
  QUINDLE_FUZZ_CHECK(*content == std::string_view(file).substr(0, kRatingReadLimit));

  const RatingLaunch step = ratingStepAtLaunch(content, flavour, isIOS, version);
  QUINDLE_FUZZ_CHECK(step.writes.size() <= 2);
  for (std::string_view written : step.writes) QUINDLE_FUZZ_CHECK(known(written));
  // Junk stops the counting: nothing written, nobody asked.
  if (!known(*content))
    QUINDLE_FUZZ_CHECK(step.writes.empty() && step.prompt == RatingPrompt::kNone);
  if (step.prompt != RatingPrompt::kNone) QUINDLE_FUZZ_CHECK(*content == "3");
  if (step.prompt == RatingPrompt::kSystemPrompt) {
    // Written before it shows, so it shows once.
    QUINDLE_FUZZ_CHECK(!step.writes.empty() &&
                       parseRatingState(step.writes.back()) == RatingState::kNeverAsk);
  }

  if (!step.writes.empty()) {
    QUINDLE_FUZZ_CHECK(writeDocumentFile(gameData(), kRatingFileName, step.writes.back()));
    QUINDLE_FUZZ_CHECK(readDocumentFile(gameData(), kRatingFileName) ==
                       std::string(step.writes.back()));
  }
  for (int button = 0; button <= 4; ++button) {
    const RatingAnswer answer =
        ratingAnswer(button == 0 ? std::nullopt : std::optional<int>(button), flavour);
    if (answer.write) QUINDLE_FUZZ_CHECK(known(*answer.write));
  }
  return 0;
}
