#pragma once

// The rating step of a launch: "rating.data" in the documents directory, the rating alert and
// the system's own prompt.

#include <optional>
#include <string>
#include <string_view>

#include "platform/runtime.h"
#include "shell/buildsettings.h"
#include "shell/translations.h"
#include "startup/rating.h"

namespace quindle::platform {
struct AlertOutcome;
class DataFolder;
}  // namespace quindle::platform

namespace quindle::startup {

// At most kRatingReadLimit bytes of a document; none when it cannot be read.
std::optional<std::string> readDocumentFile(const platform::DataFolder& data,
                                            std::string_view name);
// Replaces the document whole; false, with the reason on stderr, when it cannot.
bool writeDocumentFile(const platform::DataFolder& data, std::string_view name,
                       std::string_view text);

// Advances the launch count and may put the rating alert or the system's prompt on screen; it
// never waits for an answer. A prompt is only shown once the file has taken a write, so a
// documents directory that cannot be written never brings the same prompt back every launch.
RatingPrompt checkRatingPrompt(platform::Runtime& runtime, shell::StoreFlavour flavour, bool isIOS,
                               std::optional<std::string_view> platformVersion,
                               shell::Language language);

void onRatingAlert(platform::Runtime& runtime, shell::StoreFlavour flavour,
                   const platform::AlertOutcome& outcome);

}  // namespace quindle::startup
