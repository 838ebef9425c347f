/*
 * Checks the default settings and the session that holds a player's current choices. The defaults
 * are written through three callbacks, which a fake box records both as final values and as a log
 * of calls. The session tests show that text follows the language set at the moment of asking, and
 * that two runtimes share no state.
 */
#include "shell/globals.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <variant>
#include <vector>

#include "platform/host/host.h"

namespace quindle::shell {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;
using ::testing::UnorderedElementsAre;

// A settings box as the store keeps it, with a log of what was done to it.
struct FakeBox {
  std::map<std::string, SettingValue, std::less<>> values;
  std::vector<std::string> log;

  void writeDefaults() {
    // The callbacks are, in order, store, store if absent, and save. The first two take auto
    // because the defaults are numbers as well as flags.
    writeSettingsDefaults(
        [&](std::string_view key, auto value) {
          values[std::string(key)] = value;
          log.push_back("store " + std::string(key));
        },
        [&](std::string_view key, auto value) {
          // try_emplace leaves an existing value alone. The log line is added either way, so the
          // log shows the requests and not what changed.
          values.try_emplace(std::string(key), value);
          log.push_back("storeIfAbsent " + std::string(key));
        },
        [&] { log.push_back("save"); });
  }
};

TEST(SettingsDefaults, EmptyBoxGetsTheSixDefaultsAndOneSave) {
  FakeBox box;
  box.writeDefaults();
  EXPECT_THAT(box.values,
              UnorderedElementsAre(
                  Pair("puzzleplace", SettingValue{100}), Pair("adsactive3", SettingValue{true}),
                  Pair("numberofpieces", SettingValue{9}), Pair("backhelp", SettingValue{true}),
                  Pair("outline", SettingValue{true}), Pair("margin", SettingValue{40})));
  // There are six values but seven entries: one unconditional store, five conditional ones, and a
  // single save that must come last to cover them all.
  EXPECT_THAT(box.log, ElementsAre("store puzzleplace", "storeIfAbsent adsactive3",
                                   "storeIfAbsent numberofpieces", "storeIfAbsent backhelp",
                                   "storeIfAbsent outline", "storeIfAbsent margin", "save"));
}

TEST(SettingsDefaults, UsersChoicesSurviveButTheStripStartsOver) {
  FakeBox box;
  // The box already holds four settings. puzzleplace goes from -1250 back to 100, the other three
  // stay, and the missing outline and margin are filled in.
  box.values = {{"numberofpieces", SettingValue{16}},
                {"backhelp", SettingValue{false}},
                {"adsactive3", SettingValue{false}},
                {"puzzleplace", SettingValue{-1250}}};
  box.writeDefaults();
  EXPECT_THAT(box.values,
              UnorderedElementsAre(
                  Pair("puzzleplace", SettingValue{100}), Pair("adsactive3", SettingValue{false}),
                  Pair("numberofpieces", SettingValue{16}), Pair("backhelp", SettingValue{false}),
                  Pair("outline", SettingValue{true}), Pair("margin", SettingValue{40})));
}

TEST(Globals, TextFollowsTheChosenLanguage) {
  Session session;
  session.language = Language::kDe;
  EXPECT_EQ(session.text(TextKey::kSave), "Speichern");
  // The language changes on the same session, so a text remembered from the first call would fail
  // here.
  session.language = Language::kJa;
  EXPECT_EQ(session.text(TextKey::kSave), translations().text(TextKey::kSave, Language::kJa));
}

// The session is the runtime's: a second run starts in English with the Back-key flag down.
TEST(Globals, EachRuntimeHasASessionOfItsOwn) {
  platform::HeadlessHost first, second;
  // This must be a reference: the changes below have to reach the runtime's own session, and the
  // address is compared afterwards.
  Session& chosen = session(first.runtime());
  chosen.language = Language::kDe;
  chosen.switchscene = true;
  EXPECT_EQ(&session(first.runtime()), &chosen);
  EXPECT_EQ(session(second.runtime()).language, Language::kEn);
  EXPECT_FALSE(session(second.runtime()).switchscene);
}

}  // namespace
}  // namespace quindle::shell
