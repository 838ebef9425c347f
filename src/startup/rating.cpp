/*
 * Steps a small launch counter kept as text and decides when a rating prompt is due. The functions
 * touch no file or screen: ratingStepAtLaunch turns the stored text into writes and a prompt, and
 * ratingAnswer turns a clicked button into a write and a link for the caller to carry out. The
 * text moves from "0" to "3" one launch at a time, and "10" ends the counting.
 */
#include "startup/rating.h"

#include <algorithm>
#include <charconv>

#include "platform/services/ascii.h"

namespace quindle::startup {
namespace {

constexpr std::string_view kNeverAsk = "10";
constexpr double kSystemPromptVersion = 10.3;

}  // namespace

RatingState parseRatingState(std::string_view content) {
  if (content == "0") return RatingState::kCount0;
  if (content == "1") return RatingState::kCount1;
  if (content == "2") return RatingState::kCount2;
  if (content == "3") return RatingState::kCount3;
  if (content == kNeverAsk) return RatingState::kNeverAsk;
  return RatingState::kUnknown;
}

double platformVersionNumber(std::optional<std::string_view> version) {
  if (!version) return 0;
  const std::string_view head = version->substr(0, 4);
  // Digits and points only: no sign, blank or exponent. A second point ends the parse short
  // of the whole, which counts as no number.
  const bool decimal = std::all_of(head.begin(), head.end(),
                                   [](char c) { return platform::isAsciiDigit(c) || c == '.'; });
  if (!decimal) return 0;
  double number = 0;
  // Parsing must consume the whole head: "9.3." stops at the second point and gives 0, as does an
  // empty head. "10.3" yields the same double as kSystemPromptVersion, so the >= test includes it.
  const auto [end, error] =
      std::from_chars(head.data(), head.data() + head.size(), number, std::chars_format::fixed);
  if (error != std::errc{} || end != head.data() + head.size()) return 0;
  return number;
}

RatingLaunch ratingStepAtLaunch(std::optional<std::string_view> content,
                                shell::StoreFlavour flavour, bool isIOS,
                                std::optional<std::string_view> platformVersion) {
  RatingLaunch step;
  if (!content) {
    step.writes.push_back("0");
    // Falls on into the "0" case, so a first launch writes "0" and then "1".
    content = "0";
  }
  switch (parseRatingState(*content)) {
    case RatingState::kCount0:
      step.writes.push_back("1");
      break;
    case RatingState::kCount1:
      // The kOther flavour leaves the count here, on its second launch, and so never reaches a
      // prompt.
      step.writes.push_back(flavour == shell::StoreFlavour::kOther ? kNeverAsk : "2");
      break;
    case RatingState::kCount2:
      step.writes.push_back("3");
      break;
    case RatingState::kCount3:
      if (isIOS && platformVersionNumber(platformVersion) >= kSystemPromptVersion) {
        // Written before the system prompt: it reports nothing back, and it must come once.
        step.writes.push_back(kNeverAsk);
        step.prompt = RatingPrompt::kSystemPrompt;
      } else {
        // Nothing is written here: the file stays at "3", so the alert returns at the next launch
        // until a button is clicked.
        step.prompt = RatingPrompt::kAlert;
      }
      break;
    case RatingState::kNeverAsk:
    case RatingState::kUnknown:
      break;
  }
  return step;
}

RatingAnswer ratingAnswer(std::optional<int> clickedButton, shell::StoreFlavour flavour) {
  if (!clickedButton) return {};
  switch (*clickedButton) {
    case 1:
      return {kNeverAsk, shell::storeLinks(flavour).rate};
    case 2:
      // Restarts the count: the next three launches write "1", "2" and "3", and the fourth asks
      // again.
      return {"0", std::nullopt};
    case 3:
      return {kNeverAsk, std::nullopt};
    default:
      return {};
  }
}

RatingAlertTexts ratingAlertTexts(shell::Language language) {
  using shell::TextKey;
  const shell::Translations& table = shell::translations();
  return {
      table.text(TextKey::kEnjoying, language),
      table.text(TextKey::kPleaseSupport, language),
      {table.text(TextKey::kRateThisApp, language), table.text(TextKey::kRemindMeLater, language),
       table.text(TextKey::kNoThanks, language)}};
}

}  // namespace quindle::startup
