// Every language's texts on the title and the parents' page, read back with `bounds` from the
// real game as a child sees them: none runs into another text or into a control it is not part
// of, none leaves the 480 x 320 screen, the caption's lines stay apart and the panel's words read
// as the pairs they are. One screenshot per language and screen is left under the build folder
// (tests/layout) for eyes.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "shell/buildsettings.h"
#include "support/game_process.h"

namespace quindle::testing {
namespace {

using Boxes = std::map<std::string, ListedBox>;

// The system's locale of each of the game's languages.
const char* const kLocales[] = {"en_GB", "fr_FR", "it_IT", "de_DE", "es_ES", "pt_PT",
                                "zh_CN", "zh_TW", "ja_JP", "ko_KR", "sv_SE", "da_DK",
                                "nl_NL", "nb_NO", "fi_FI", "ru_RU", "ar_EG"};

const std::set<std::string> kTexts = {
    "parentslabel",  "parentshint", "adhint",       "cancelhint",    "Puzzle",
    "Settings",      "savetext",    "piecestext",   "piecescount",   "backhelptext",
    "backhelpstate", "outlinetext", "outlinestate", "moremerrow",    "textObject3",
    "ratebutton",    "webbutton",   "producedby",   "illustratedby", "fullcredits"};
// The advert's words are drawn inside their banner, which stands for them: their image's own
// box is mostly clear.
const std::set<std::string> kControls = {
    "settingsbutton", "savearrow",    "parentsbutton", "cancelbutton", "noticebanner", "adpicture",
    "piecestile",     "backhelptile", "outlinetile",   "back",         "gplusbutton"};
// The controls a text is part of: the Parents label and hint are the Parents button's, and
// the notices' hints stand on their own banner.
const std::multimap<std::string, std::string> kPartOf = {
    {"parentslabel", "parentsbutton"}, {"parentshint", "parentsbutton"},
    {"adhint", "noticebanner"},        {"adhint", "adpicture"},
    {"cancelhint", "noticebanner"},    {"cancelhint", "adpicture"},
    {"cancelhint", "cancelbutton"}};

// The 480 x 320 screen, all that a window of its shape shows; a wider or taller window shows
// more of the picture around it, but a text there would be lost on the others.
constexpr ListedBox kScreen = {"screen", 0, 0, 480, 320};
// What a text keeps from another text or a control, in content units.
constexpr double kClear = 1;

bool partOf(const std::string& text, const std::string& control) {
  const auto [from, to] = kPartOf.equal_range(text);
  return std::any_of(from, to, [&](const auto& entry) { return entry.second == control; });
}

bool apart(const ListedBox& a, const ListedBox& b) {
  return a.right + kClear <= b.left || b.right + kClear <= a.left || a.bottom + kClear <= b.top ||
         b.bottom + kClear <= a.top;
}

std::string describe(const ListedBox& b) {
  return b.name + " (" + std::to_string(b.left) + ", " + std::to_string(b.top) + ") - (" +
         std::to_string(b.right) + ", " + std::to_string(b.bottom) + ")";
}

// Each language at the smallest screen and at twice its density, where letters are drawn
// from other pixel sizes.
using Screen = std::tuple<const char*, const char*>;

class TextsInPlace : public ::testing::TestWithParam<Screen> {
 protected:
  TextsInPlace()
      : game_({"--window", size()},
              {"LC_ALL=", "LC_MESSAGES=", std::string("LANG=") + locale() + ".UTF-8"}) {}

  static std::string locale() { return std::get<0>(GetParam()); }
  static std::string size() { return std::get<1>(GetParam()); }

  static std::filesystem::path shots() {
    return std::filesystem::path(QUINDLE_BINARY).parent_path() / "tests" / "layout";
  }

  // The screen as it stands now, checked; its shot is taken when it has a name.
  Boxes look(const std::string& screen, bool shot) {
    SCOPED_TRACE(screen);
    Boxes boxes;
    for (ListedBox& box : game_.bounds()) boxes.emplace(box.name, box);
    if (shot) {
      game_.send("shot " + (shots() / (locale() + "-" + size() + "-" + screen + ".png")).string());
    }
    for (const auto& [name, box] : boxes) {
      if (!kTexts.contains(name)) continue;
      EXPECT_GE(box.left, kScreen.left) << describe(box);
      EXPECT_GE(box.top, kScreen.top) << describe(box);
      EXPECT_LE(box.right, kScreen.right) << describe(box);
      EXPECT_LE(box.bottom, kScreen.bottom) << describe(box);
      for (const auto& [other, otherBox] : boxes) {
        const bool text = kTexts.contains(other) && name < other;
        const bool control = kControls.contains(other) && !partOf(name, other);
        if (text || control) {
          EXPECT_TRUE(apart(box, otherBox)) << describe(box) << " meets " << describe(otherBox);
        }
      }
    }
    return boxes;
  }

  // A hold on the control long enough for its hint to show, not to act.
  void lookWhileHeld(const std::string& control, const std::string& screen) {
    const std::optional<ListedObject> found = game_.object(control);
    ASSERT_TRUE(found && found->touchX) << control;
    const std::string at = std::to_string(*found->touchX) + ' ' + std::to_string(*found->touchY);
    game_.send("down " + at);
    game_.send("wait 600");
    const Boxes boxes = look(screen, true);
    game_.send("up " + at);
    game_.send("wait 500");
    EXPECT_TRUE(boxes.contains(control == "parentsbutton"  ? "parentshint"
                               : control == "cancelbutton" ? "cancelhint"
                                                           : "adhint"))
        << control;
  }

  void tap(const std::string& name) {
    const std::optional<ListedObject> found = game_.object(name);
    ASSERT_TRUE(found && found->touchX) << name;
    game_.send("tap " + std::to_string(*found->touchX) + ' ' + std::to_string(*found->touchY));
  }

  // Each word of the panel beside its caption: a pair's own gap narrower than the gap to the
  // next pair, and the two states drawn at one size.
  static void expectPairs(const Boxes& boxes) {
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"piecescount", "piecestext"},
        {"backhelptext", "backhelpstate"},
        {"outlinetext", "outlinestate"}};
    struct Span {
      double left, right, inner;
    };
    std::vector<Span> spans;
    for (const auto& [a, b] : pairs) {
      ASSERT_TRUE(boxes.contains(a) && boxes.contains(b)) << a << ", " << b;
      const ListedBox &first = boxes.at(a), &second = boxes.at(b);
      const ListedBox& left = first.left < second.left ? first : second;
      const ListedBox& right = first.left < second.left ? second : first;
      spans.push_back({left.left, right.right, right.left - left.right});
      EXPECT_GT(spans.back().inner, 0) << a << " meets " << b;
    }
    std::sort(spans.begin(), spans.end(),
              [](const Span& a, const Span& b) { return a.left < b.left; });
    for (std::size_t i = 0; i + 1 < spans.size(); ++i) {
      const double between = spans[i + 1].left - spans[i].right;
      EXPECT_LT(2 * std::max(spans[i].inner, spans[i + 1].inner), between)
          << "pairs " << i << " and " << i + 1 << " do not read apart";
    }
    const ListedBox &backhelp = boxes.at("backhelpstate"), &outline = boxes.at("outlinestate");
    EXPECT_NEAR(backhelp.bottom - backhelp.top, outline.bottom - outline.top, 0.6);
  }

  // The title's both screens, the panel shut and open, with every hint it can show and every
  // word the panel's row can come to show.
  void lookAtTitle(const std::string& notices) {
    const Boxes shut = look("title-" + notices, true);
    ASSERT_TRUE(shut.contains("settingsbutton"));
    const bool on = shut.contains("noticebanner");
    EXPECT_EQ(on, notices == "notices" && shell::kBuildStoreFlavour != shell::StoreFlavour::kOther);
    for (const char* caption : {"Puzzle", "Settings"}) EXPECT_TRUE(shut.contains(caption));
    lookWhileHeld("parentsbutton", "title-" + notices + "-hint");
    if (on) {
      lookWhileHeld("adpicture", "title-notices-adhint");
      lookWhileHeld("cancelbutton", "title-notices-cancelhint");
    }
    tap("settingsbutton");
    game_.send("wait 700");
    expectPairs(look("panel-" + notices, true));
    for (int count = 0; count < 5; ++count) {
      tap("piecestile");
      expectPairs(look("panel-" + notices + "-count", false));
    }
    tap("backhelptile");
    tap("outlinetile");
    expectPairs(look("panel-" + notices + "-off", true));
    tap("backhelptile");
    tap("outlinetile");
    tap("savearrow");
    game_.send("wait 700");
  }

  GameProcess game_;
};

TEST_P(TextsInPlace, OnTheTitleAndTheParentsPage) {
  ASSERT_TRUE(game_.running());
  std::filesystem::create_directories(shots());
  game_.send("wait 5600");
  for (const char* notices : {"true", "false"}) {
    SCOPED_TRACE(std::string("adsactive3 ") + notices);
    game_.send(std::string("set adsactive3 ") + notices);
    game_.send("goto credits2");
    game_.send("wait 1100");
    game_.send("expect-scene credits2");
    if (std::string(notices) == "true") look("parents", true);
    game_.send("goto title");
    game_.send("wait 1700");
    game_.send("expect-scene title");
    lookAtTitle(std::string(notices) == "true" ? "notices" : "plain");
  }
  EXPECT_EQ(game_.finish(), 0) << game_.errors();
}

INSTANTIATE_TEST_SUITE_P(EveryLanguage, TextsInPlace,
                         ::testing::Combine(::testing::ValuesIn(kLocales),
                                            ::testing::Values("480x320", "960x640")),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param)) + "_" +
                                  std::get<1>(info.param);
                         });

}  // namespace
}  // namespace quindle::testing
