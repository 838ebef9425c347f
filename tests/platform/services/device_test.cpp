/*
 * Checks how a locale is found, from the text up to the device. The first tests give parseLocale
 * well-formed, damaged and meaningless names; the next feeds localeFromEnvironment from a map, so
 * that precedence can be tested without touching the process. The fixture then changes the real
 * environment for deviceLocale and puts it back afterwards. A last test checks the platform's
 * name.
 */
#include "platform/services/device.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <map>
#include <optional>
#include <string>

namespace quindle::platform {
namespace {

TEST(Locale, ParsesPosixNamesAndLanguageTags) {
  struct Case {
    std::string text;
    Locale expected;
  };
  // Encoding and modifier are cut off, hyphens become underscores and letter case is normalised:
  // zh-hant-tw gives zh_Hant_TW. A region may be three digits, as in es_419, and of a
  // colon-separated list only the first entry counts.
  const Case cases[] = {
      {"de_DE.UTF-8", {"de_DE", "de"}},
      {"zh_TW", {"zh_TW", "zh"}},
      {"zh_CN.GB18030", {"zh_CN", "zh"}},
      {"zh-Hant-TW", {"zh_Hant_TW", "zh"}},
      {"zh_Hans", {"zh_Hans", "zh"}},
      {"zh-hant-tw", {"zh_Hant_TW", "zh"}},
      {"pt_BR@euro", {"pt_BR", "pt"}},
      {"pt-PT", {"pt_PT", "pt"}},
      {"fr_CA.ISO-8859-1@euro", {"fr_CA", "fr"}},
      {"es_419", {"es_419", "es"}},
      {"nb", {"nb", "nb"}},
      {"FR_fr", {"fr_FR", "fr"}},
      {"ast_ES.UTF-8", {"ast_ES", "ast"}},
      {"sv_SE:en_US", {"sv_SE", "sv"}},
      {"ar_EG.utf8", {"ar_EG", "ar"}},
      {"ja_JP.eucJP", {"ja_JP", "ja"}},
      {" ko_KR ", {"ko_KR", "ko"}},
      // A damaged region or script is dropped; the language still counts.
      {"de_D3", {"de", "de"}},
      {"de_DEUTSCH", {"de", "de"}},
      {"en__US", {"en", "en"}},
      {"sr_RS_latin", {"sr_RS", "sr"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Locale locale = parseLocale(c.text);
    EXPECT_EQ(locale.identifier, c.expected.identifier);
    EXPECT_EQ(locale.language, c.expected.language);
  }
}

TEST(Locale, TextNamingNoLanguageGivesEnglish) {
  // A language needs two or three ASCII letters, so "e" is too short and "english" too long. An
  // empty first entry, as in ":de_DE", doesn't fall through to the next.
  const std::string cases[] = {"",
                               "C",
                               "POSIX",
                               "C.UTF-8",
                               ".UTF-8",
                               "@euro",
                               "_DE",
                               "e",
                               "english",
                               "12_34",
                               "d\xc3\xa9_DE",
                               std::string("d\0e", 3),
                               "\xff\xfe\xfd",
                               "  ",
                               ":de_DE",
                               std::string(100000, 'x')};
  for (const std::string& text : cases) {
    // Shortened so that a failure doesn't print the 100000-character case in full.
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_EQ(parseLocale(text), kFallbackLocale);
  }
}

std::optional<Locale> fromEnvironment(const std::map<std::string, std::string>& variables) {
  // Null means unset and differs from an empty value, as with getenv. The returned pointer stays
  // good during the call because the map outlives it.
  return localeFromEnvironment([&variables](const char* name) -> const char* {
    auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  });
}

TEST(Locale, EnvironmentFollowsPosixPrecedence) {
  using Env = std::map<std::string, std::string>;
  EXPECT_EQ(fromEnvironment({}), std::nullopt);
  // Empty variables count as unset, so the result is no locale at all rather than the fallback.
  EXPECT_EQ(fromEnvironment(Env{{"LANG", ""}, {"LC_ALL", ""}}), std::nullopt);
  EXPECT_EQ(fromEnvironment(Env{{"LANG", "fr_FR.UTF-8"}})->identifier, "fr_FR");
  EXPECT_EQ(fromEnvironment(Env{{"LANG", "fr_FR"}, {"LC_MESSAGES", "it_IT"}})->language, "it");
  EXPECT_EQ(fromEnvironment(Env{{"LANG", "fr_FR"}, {"LC_MESSAGES", "it_IT"}, {"LC_ALL", "da_DK"}})
                ->language,
            "da");
  EXPECT_EQ(fromEnvironment(Env{{"LANG", "fr_FR"}, {"LC_ALL", ""}})->language, "fr");
  // A variable that is set decides, even when it names the plain C locale.
  EXPECT_EQ(fromEnvironment(Env{{"LANG", "fr_FR"}, {"LC_ALL", "C"}}), kFallbackLocale);
}

// The environment is shared by the whole process, so each test starts with these variables cleared
// and restores them at the end, whatever the machine had set.
class DeviceLocaleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : kNames) {
      const char* value = getenv(name);
      // Copied into a string before unsetenv, which may invalidate the pointer from getenv. Only
      // variables that were set get an entry, so TearDown can tell an empty one from a missing
      // one.
      if (value != nullptr) saved_[name] = value;
      unsetenv(name);
    }
  }
  void TearDown() override {
    for (const char* name : kNames) {
      auto found = saved_.find(name);
      if (found != saved_.end()) {
        setenv(name, found->second.c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG", "LANGUAGE",
                                           "SDL_PREFERRED_LOCALES"};
  std::map<std::string, std::string> saved_;
};

TEST_F(DeviceLocaleTest, ReadsTheUsersEnvironment) {
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(deviceLocale(), (Locale{"de_DE", "de"}));
  setenv("LC_MESSAGES", "ja_JP.UTF-8", 1);
  // The second call sees the new variable, so the locale must be read afresh rather than kept from
  // the first call.
  EXPECT_EQ(deviceLocale(), (Locale{"ja_JP", "ja"}));
}

TEST_F(DeviceLocaleTest, NothingUsableGivesEnglish) {
  EXPECT_EQ(deviceLocale(), kFallbackLocale);
  setenv("LANG", "C", 1);
  EXPECT_EQ(deviceLocale(), kFallbackLocale);
}

TEST(Platform, NamesTheDesktopItRunsOn) {
#if defined(__linux__)
  EXPECT_EQ(platformName(), "Linux");
  EXPECT_FALSE(platformVersion().empty());
#endif
  // Stands outside the condition, so it is checked on every system the tests are built for.
  EXPECT_FALSE(isIOS());
}

}  // namespace
}  // namespace quindle::platform
