#pragma once

// The rating prompt's state in "rating.data": what a launch and an answer of the alert do to
// it, as pure steps over the file's content. The file itself and the alert are the caller's.

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "shell/buildsettings.h"
#include "shell/translations.h"

namespace quindle::startup {

inline constexpr std::string_view kRatingFileName = "rating.data";

// Every content that means something is at most two bytes, so a read cut at this limit can
// never turn a longer file into one of them.
inline constexpr std::size_t kRatingReadLimit = 16;

enum class RatingState {
  kCount0,
  kCount1,
  kCount2,
  kCount3,
  kNeverAsk,
  kUnknown,  // anything else: counting has stopped for good
};

// An exact match of the whole content: "3\n" is not "3".
RatingState parseRatingState(std::string_view content);

// The first four characters read as a decimal number, or 0 when they do not form one as a
// whole: "10.3.1" gives 10.3, "9.3.5" gives 0 ("9.3." is no number), none gives 0.
double platformVersionNumber(std::optional<std::string_view> version);

enum class RatingPrompt { kNone, kAlert, kSystemPrompt };

struct RatingLaunch {
  // Written to the file in this order, all before the prompt shows.
  std::vector<std::string_view> writes;
  RatingPrompt prompt = RatingPrompt::kNone;
};

// One launch's step. `content` is what the file held (cut at kRatingReadLimit), or none when
// it could not be read, which counts as a fresh "0".
RatingLaunch ratingStepAtLaunch(std::optional<std::string_view> content,
                                shell::StoreFlavour flavour, bool isIOS,
                                std::optional<std::string_view> platformVersion);

struct RatingAnswer {
  // Written first, then the link opens.
  std::optional<std::string_view> write;
  std::optional<std::string_view> link;
};

// `clickedButton` is the number of the alert's button that was clicked (1 for the first), or
// none for any other outcome, such as a dismissal.
RatingAnswer ratingAnswer(std::optional<int> clickedButton, shell::StoreFlavour flavour);

struct RatingAlertTexts {
  std::string_view title;
  std::string_view message;
  std::array<std::string_view, 3> buttons;
};

RatingAlertTexts ratingAlertTexts(shell::Language language);

}  // namespace quindle::startup
