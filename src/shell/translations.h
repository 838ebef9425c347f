#pragma once

// The game's seventeen languages, the choice of one from the device locale, and the string
// table of every text the game shows.

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quindle::shell {

enum class Language {
  kEn,
  kFr,
  kIt,
  kDe,
  kEs,
  kPt,
  kZhHans,
  kZhHant,
  kJa,
  kKo,
  kSv,
  kDa,
  kNl,
  kNb,
  kFi,
  kRu,
  kAr,
};

inline constexpr std::array<std::string_view, 17> kLanguageCodes = {
    "en", "fr", "it", "de", "es", "pt", "zh-Hans", "zh-Hant", "ja",
    "ko", "sv", "da", "nl", "nb", "fi", "ru",      "ar"};
inline constexpr std::size_t kLanguageCount = kLanguageCodes.size();
static_assert(static_cast<std::size_t>(Language::kAr) + 1 == kLanguageCount);

constexpr std::string_view code(Language language) {
  return kLanguageCodes[static_cast<std::size_t>(language)];
}

// Exact match only: "FR" or "fr-CA" is no language of ours.
std::optional<Language> languageFromCode(std::string_view code);

// Folds the Portuguese regions into "pt" and every other unknown code into English.
Language verifyTextLang(std::string_view code);

// The start-up's choice from what the device reports. The identifier may be anything the
// platform hands over, short or odd, and never makes the choice fail.
Language chooseLanguage(std::string_view platformName, std::string_view localeIdentifier,
                        std::string_view localeLanguage);

enum class TextKey {
  kEnjoying,
  kPleaseSupport,
  kRateThisApp,
  kRemindMeLater,
  kNoThanks,
  kParents,
  kHoldFor3Seconds,
  kHoldToRemoveNotices,
  kPuzzle,
  kSettings,
  kSave,
  kPieces,
  kBackground,
  kOutline,
  kOn,
  kOff,
  kMoreApps,
  kMoreArt,
  kPleaseRate,
  kVisitWebsite,
  kProducedBy,
  kIllustratedBy,
  kFullCredits,
};
inline constexpr std::size_t kTextKeyCount = 23;
static_assert(static_cast<std::size_t>(TextKey::kFullCredits) + 1 == kTextKeyCount);

// Keys are an enum, so a lookup of a key the table lacks does not compile, and every key
// holds a text in every language.
class Translations {
 public:
  Translations();

  // The English key the texts are filed under ("Rate This App", "Parents").
  std::string_view key(TextKey key) const;
  std::string_view text(TextKey key, Language language) const;

 private:
  std::array<std::string, kTextKeyCount> keys_;
  std::array<std::array<std::string, kLanguageCount>, kTextKeyCount> texts_;
};

// Built on first use and kept for the whole run.
const Translations& translations();

}  // namespace quindle::shell
