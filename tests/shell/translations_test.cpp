/*
 * Covers two things: the choice of a language from platform, locale identifier and language code,
 * and the table of texts in every language. The choice is checked against a list of cases, and
 * then by giving each supported code to it. The table tests walk over all keys and languages by
 * number, and check that texts are present, well formed, and really translated where that can be
 * told from the letters or from a comparison with English.
 */
#include "shell/translations.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "shell/buildsettings.h"

namespace quindle::shell {
namespace {

using namespace std::literals;

// The fields are views, so the text they point to must outlive the case; string literals do. A
// view made from a plain literal ends at the first zero byte, so the identifier with one inside
// needs the sv suffix to keep its full length.
struct LocaleCase {
  std::string_view platform;
  std::string_view identifier;
  std::string_view languageCode;
  Language expected;
};

TEST(ChooseLanguage, FollowsTheLocaleRules) {
  // In "zh-Hans_CN" characters 4 to 7 are "Hans", which gives simplified Chinese; "zh_Han" has
  // only six characters, so no script is found and the result is English.
  const LocaleCase cases[] = {
      // Android names Chinese by region, whatever language code it reports.
      {"Android", "zh_CN", "zh", Language::kZhHans},
      {"Android", "zh_TW", "zh", Language::kZhHant},
      {"Android", "zh_CN", "en", Language::kZhHans},
      {"Android", "zh_TW", "xx", Language::kZhHant},
      {"Android", "fr_FR", "fr", Language::kFr},
      // Elsewhere the script sits at characters 4 to 7 of the identifier.
      {"iOS", "zh-Hans_CN", "zh", Language::kZhHans},
      {"iOS", "zh-Hant_TW", "zh", Language::kZhHant},
      {"Linux", "zh_Hant_HK", "zh", Language::kZhHant},
      {"Linux", "zh_Hans", "zh", Language::kZhHans},
      // Desktops give language_REGION: the Chinese regions choose their script.
      {"Linux", "zh_CN", "zh", Language::kZhHans},
      {"Linux", "zh_SG", "zh", Language::kZhHans},
      {"Linux", "zh_TW", "zh", Language::kZhHant},
      {"Linux", "zh_HK", "zh", Language::kZhHant},
      {"Linux", "zh_MO", "zh", Language::kZhHant},
      {"Windows", "zh_HK", "zh", Language::kZhHant},
      {"Linux", "zh_XX", "zh", Language::kEn},
      {"Linux", "no_NO", "no", Language::kNb},
      {"Linux", "nb_NO", "nb", Language::kNb},
      // Android and iOS keep their own rules.
      {"Android", "zh_HK", "zh", Language::kEn},
      {"Android", "zh_SG", "zh", Language::kEn},
      {"Android", "no_NO", "no", Language::kEn},
      {"iOS", "zh_CN", "zh", Language::kEn},
      {"iOS", "no_NO", "no", Language::kEn},
      {"Linux", "zh-hans", "zh", Language::kEn},
      // Identifiers too short to hold a script, or holding junk there.
      {"Linux", "", "zh", Language::kEn},
      {"Linux", "zh", "zh", Language::kEn},
      {"Linux", "zh_", "zh", Language::kEn},
      {"Linux", "zh_H", "zh", Language::kEn},
      {"Linux", "zh_Han", "zh", Language::kEn},
      {"Linux", "zh_\xff\xfe\0Hans"sv, "zh", Language::kEn},
      {"Android", "", "zh", Language::kEn},
      // A code that already names the script keeps it.
      {"Linux", "", "zh-Hans", Language::kZhHans},
      {"iOS", "zh_TW", "zh-Hant", Language::kZhHant},
      // Portuguese regions fold into "pt"; every other code outside the seventeen is English.
      {"Linux", "pt_PT", "pt-PT", Language::kPt},
      {"Linux", "pt_BR", "pt-BR", Language::kPt},
      {"Linux", "pt_BR", "pt", Language::kPt},
      {"Linux", "fr_CA", "fr-CA", Language::kEn},
      {"Linux", "FR", "FR", Language::kEn},
      {"Linux", "C", "", Language::kEn},
      {"Linux", "", "pt-pt", Language::kEn},
  };
  for (const LocaleCase& c : cases) {
    EXPECT_EQ(chooseLanguage(c.platform, c.identifier, c.languageCode), c.expected)
        << c.platform << " / '" << c.identifier << "' / '" << c.languageCode << "'";
  }
}

TEST(ChooseLanguage, EverySupportedCodeKeepsItself) {
  for (std::size_t l = 0; l < kLanguageCount; ++l) {
    // The cast relies on the languages being numbered from 0 without gaps up to kLanguageCount.
    const auto language = static_cast<Language>(l);
    // The identifier speaks of English in every round, so a result that follows it instead of the
    // code would fail for the other languages.
    EXPECT_EQ(chooseLanguage("Linux", "en_GB", code(language)), language) << code(language);
    EXPECT_EQ(chooseLanguage("Android", "en_GB", code(language)), language) << code(language);
  }
}

bool validUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    // char may be signed, and a byte such as 0xC3 would then be negative and its shift would give
    // the wrong bits.
    const auto lead = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the length of the sequence: 0xC3 >> 5 is 6, so two
    // bytes. A byte that can only continue a sequence, such as 0xA9, fits no row and gets 0.
    std::size_t length = lead < 0x80           ? 1
                         : (lead >> 5) == 0x6  ? 2
                         : (lead >> 4) == 0xE  ? 3
                         : (lead >> 3) == 0x1E ? 4
                                               : 0;
    // Refuses a bad first byte, and also a sequence cut off by the end of the text, before the
    // loop below reads past it.
    if (length == 0 || i + length > s.size()) return false;
    for (std::size_t k = 1; k < length; ++k) {
      // Every further byte must begin with the bits 10: 0xA9 >> 6 is 2.
      if ((static_cast<unsigned char>(s[i + k]) >> 6) != 0x2) return false;
    }
    i += length;
  }
  return true;
}

// Calls f once for each pair of key and language. It is called many times, so it is used as it
// stands and never forwarded, which could let the first call move from it.
template <typename F>
void forEachText(F&& f) {
  for (std::size_t k = 0; k < kTextKeyCount; ++k) {
    for (std::size_t l = 0; l < kLanguageCount; ++l) {
      f(static_cast<TextKey>(k), static_cast<Language>(l));
    }
  }
}

TEST(Translations, EveryKeyHoldsAValidTextInEveryLanguage) {
  const Translations& table = translations();
  forEachText([&](TextKey key, Language language) {
    const std::string_view text = table.text(key, language);
    EXPECT_FALSE(text.empty()) << table.key(key) << " / " << code(language);
    EXPECT_TRUE(validUtf8(text)) << table.key(key) << " / " << code(language);
  });
}

TEST(Translations, EnglishIsTheKeyItself) {
  const Translations& table = translations();
  for (std::size_t k = 0; k < kTextKeyCount; ++k) {
    const auto key = static_cast<TextKey>(k);
    EXPECT_EQ(table.text(key, Language::kEn), table.key(key));
  }
  // The loop compares the table only with itself; these fixed texts make sure that the keys also
  // stand for the right words.
  EXPECT_EQ(table.key(TextKey::kRateThisApp), "Rate This App");
  EXPECT_EQ(table.key(TextKey::kParents), "Parents");
  EXPECT_EQ(table.key(TextKey::kFullCredits),
            std::string("Full credits at: ").append(settings::kFullCreditsAddress));
}

TEST(Translations, FullCreditsLineEndsInTheAddressInEveryLanguage) {
  const Translations& table = translations();
  for (std::size_t l = 0; l < kLanguageCount; ++l) {
    const std::string_view text = table.text(TextKey::kFullCredits, static_cast<Language>(l));
    EXPECT_TRUE(text.ends_with(settings::kFullCreditsAddress)) << text;
    // Longer than the address alone, so some words must stand before it.
    EXPECT_GT(text.size(), settings::kFullCreditsAddress.size()) << text;
  }
}

// Names and the address are the same in every script; whatever is left must be translated.
std::string withoutNames(std::string_view text) {
  std::string rest(text);
  for (std::string_view name :
       {std::string_view("Orvanne Puzzles"), std::string_view("Merrow Falkrey"),
        std::string_view("Ilvy Brannoc"), settings::kFullCreditsAddress}) {
    // Removes every occurrence. The search begins again at the front after each cut, and it ends
    // because each cut shortens the text; a name must therefore not be empty.
    for (std::size_t at; (at = rest.find(name)) != std::string::npos;) rest.erase(at, name.size());
  }
  return rest;
}

TEST(Translations, NoEnglishLeftInOtherScripts) {
  const Translations& table = translations();
  // These languages don't use Latin letters, so any that remain once the names are gone come from
  // untranslated text.
  for (Language language : {Language::kZhHans, Language::kZhHant, Language::kJa, Language::kKo,
                            Language::kRu, Language::kAr}) {
    for (std::size_t k = 0; k < kTextKeyCount; ++k) {
      const std::string rest = withoutNames(table.text(static_cast<TextKey>(k), language));
      for (char c : rest) {
        // Looking at single bytes is enough: in UTF-8 every byte of a non-ASCII character is 0x80
        // or higher and can't be taken for a letter. Digits and punctuation pass.
        EXPECT_FALSE((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            << code(language) << ": " << table.text(static_cast<TextKey>(k), language);
      }
    }
  }
}

TEST(Translations, NoSentenceLeftInEnglish) {
  const Translations& table = translations();
  // The return inside leaves only the current pair. "Rate This App" has a space and is compared in
  // each other language; "Parents" has none and is skipped.
  forEachText([&](TextKey key, Language language) {
    // A single word such as "Puzzle" or "Parents" may well be the same in another language.
    if (language == Language::kEn || table.key(key).find(' ') == std::string_view::npos) return;
    EXPECT_NE(table.text(key, language), table.text(key, Language::kEn))
        << table.key(key) << " / " << code(language);
  });
}

}  // namespace
}  // namespace quindle::shell
