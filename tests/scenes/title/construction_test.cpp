/*
 * Checks how the title scene looks once it is built, before anyone touches it. Each test opens the
 * scene through the fixture with a store flavour, a language and sometimes stored values, then
 * finds objects by name and compares place, visibility, text, style and stacking order. Some
 * places are exact; others may shift a little to keep texts clear of a button, a plate or each
 * other, so those are checked as limits. Both kinds use content units, on a screen 480 wide and
 * 320 high.
 */
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "platform/text/text.h"
#include "title_fixture.h"

namespace quindle::scenes::title {
namespace {

using shell::Language;
using shell::StoreFlavour;
using testing::TitleTest;

struct Place {
  double x, y;
};

// Prints the object's name on failure, since many objects are checked through this one helper.
void expectAt(const platform::DisplayObject& object, Place place) {
  EXPECT_DOUBLE_EQ(object.x(), place.x) << object.name;
  EXPECT_DOUBLE_EQ(object.y(), place.y) << object.name;
}

// The top of a text's letters, in content units.
double inkTop(const platform::Text& t) {
  // Local coordinates start at the anchor, while the ink box is measured from the text box's top
  // left corner. For a text 20 high, anchored at 0.5 with its ink 4 down, the local top is -10 + 4
  // = -6. Converting to content units takes in the parent group too, so a caption line inside its
  // group can be compared with a button outside it.
  return t
      .localToContent(
          {-t.anchorX() * t.width() + t.inkBox().x, -t.anchorY() * t.height() + t.inkBox().y})
      .y;
}

// A text under its button stands at its place, or lowered just clear of the button.
void expectUnder(const platform::DisplayObject& object, const platform::Text& topLine,
                 const platform::DisplayObject& button, Place place) {
  EXPECT_DOUBLE_EQ(object.x(), place.x) << object.name;
  // The button is anchored at its centre, so its lower edge is half its drawn height below y.
  const double foot = button.y() + button.height() * button.yScale() / 2;
  EXPECT_GE(inkTop(topLine), foot) << object.name;
  if (object.y() != place.y) {
    EXPECT_GT(object.y(), place.y) << object.name;
    // Two units clear, or a little more where its lines shrank to stay apart.
    EXPECT_GE(inkTop(topLine), foot + 2 - 1e-9) << object.name;
    EXPECT_LE(inkTop(topLine), foot + 3) << object.name;
  }
}

// Three layouts are possible. With notices, Parents stands at 407 and Settings at 35; without
// them, at 185 and 320. The kOther flavour shows neither notices nor Parents and centres Settings
// at 240, whatever the stored ads value says.
TEST_F(TitleTest, EachStoreFlavourAndNoticeStatePlacesTheButtons) {
  for (StoreFlavour flavour : shell::kAllStoreFlavours) {
    for (bool ads : {true, false}) {
      SCOPED_TRACE(::testing::Message()
                   << "flavour " << static_cast<int>(flavour) << " ads " << ads);
      open(flavour, Language::kEn, [&](platform::Box& b) { b.store("adsactive3", ads); });
      const bool other = flavour == StoreFlavour::kOther;
      const bool notices = ads && !other;
      const double parentsX = notices ? 407 : 185;
      const double settingsX = other ? 240 : notices ? 35 : 320;
      // The arrow and the captions stand one unit left of the settings button, except in the
      // centred layout, where they share its 240.
      const double besideX = other ? 240 : settingsX - 1;
      expectAt(find("parentsbutton"), {parentsX, 278});
      expectAt(find("parentslabel"), {parentsX, 278});
      EXPECT_EQ(find("parentsbutton").visible(), !other);
      EXPECT_EQ(find("parentslabel").visible(), !other);
      expectAt(find("parentshint"), {parentsX + 2, 240});
      expectAt(find("settingsbutton"), {settingsX, 270});
      expectAt(find("savearrow"), {besideX, 269});
      auto& caption = static_cast<platform::Group&>(find("settingscaption"));
      expectUnder(caption, dynamic_cast<platform::Text&>(*caption.child(0)), find("settingsbutton"),
                  {besideX, 305});
      expectUnder(find("savetext"), text("savetext"), find("savearrow"), {besideX, 300});

      // By now the fade-in is over, so alpha must be exactly 1 where notices show and exactly 0
      // where they don't.
      host().advanceMs(600);
      for (const char* notice : {"noticebanner", "adpicture", "adtext", "cancelbutton"}) {
        EXPECT_DOUBLE_EQ(find(notice).alpha(), notices ? 1 : 0) << notice;
      }
      for (const char* hint : {"parentshint", "adhint", "cancelhint"}) {
        EXPECT_EQ(find(hint).alpha(), 0) << hint;
      }
      // More time passes before the count, so a second entry logged late would be caught as well.
      host().advanceMs(1000);
      EXPECT_EQ(logged("scene title"), 1);
    }
  }
}

TEST_F(TitleTest, NoticesTakeSixHundredMillisecondsToFadeIn) {
  open();
  const auto& banner = find("noticebanner");
  // Half of the 600 ms fade. The wide bounds ask only that it is under way, while the places below
  // must already be final: the notices fade in without moving.
  host().advanceMs(300);
  EXPECT_GT(banner.alpha(), 0.3);
  EXPECT_LT(banner.alpha(), 0.7);
  expectAt(banner, {198, 275});
  EXPECT_DOUBLE_EQ(banner.yScale(), 1.1);
  expectAt(find("adpicture"), {253, 275});
  expectAt(find("adtext"), {195, 270});
  expectAt(find("cancelbutton"), {74, 242});
  expectAt(find("adhint"), {253, 312});
  expectAt(find("cancelhint"), {152, 314});
  EXPECT_EQ(find("adtext").tint(), (platform::Tint{0, 0.471, 0}));
}

// A stored place counts only if it is a number from -1814 to 100; anything else falls back to 100.
// Fractions inside the range are kept, as 99.5 shows. At the lower end the twelfth picture stands
// at -1814 + 11 * 200 = 386, still on the screen.
TEST_F(TitleTest, TheStripStandsWhereTheBoxSaysWhenThatIsAPlaceItCouldReach) {
  struct Case {
    platform::StoredValue stored;
    double first;
  };
  // NaN fails every ordered comparison, so a range check written as two rejections would let it
  // through. Infinity is a number too, but lies outside the range.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const std::vector<Case> cases = {
      {100, 100},   {-1000, -1000}, {-1814, -1814}, {99.5, 99.5},  {-1815, 100}, {100.5, 100},
      {-5000, 100}, {nan, 100},     {inf, 100},     {"left", 100}, {true, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.stored);
    open(StoreFlavour::kGoogle, Language::kEn,
         [&](platform::Box& b) { b.store("puzzleplace", c.stored); });
    for (int k = 1; k <= kPictureCount; ++k) {
      expectAt(picture(k), {c.first + 200 * (k - 1), 161});
      EXPECT_EQ(picture(k).alpha(), 1);
    }
  }
  open(StoreFlavour::kGoogle, Language::kEn,
       [](platform::Box& b) { b.store("puzzleplace", -1000); });
  // Picture 6 lies five steps along: -1000 + 5 * 200 = 0.
  EXPECT_EQ(picture(6).x(), 0);
  EXPECT_EQ(picture(8).x(), 400);
}

// Each bad value is replaced on its own: an unusable count reads as 9 and an unusable switch as
// Off. So 12.5 is not rounded to 12, and neither 1 nor the string "true" turns a switch on.
TEST_F(TitleTest, ThePanelShowsTheStoredSettingsAndReadsBadOnesAsThePuzzlesDo) {
  struct Case {
    platform::StoredValue pieces, backhelp, outline;
    std::string count, backhelpState, outlineState;
  };
  const std::vector<Case> cases = {
      {24, false, true, "24", "Off", "On"},
      {16, true, false, "16", "On", "Off"},
      {9, true, true, "9", "On", "On"},
      // Not one of the five counts, or not exactly true.
      {7, 1, "true", "9", "Off", "Off"},
      {12.5, 0, 0, "9", "Off", "Off"},
      {"twelve", false, false, "9", "Off", "Off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.pieces << " " << c.backhelp << " " << c.outline);
    open(StoreFlavour::kGoogle, Language::kEn, [&](platform::Box& b) {
      b.store("numberofpieces", c.pieces);
      b.store("backhelp", c.backhelp);
      b.store("outline", c.outline);
    });
    EXPECT_EQ(text("piecescount").text(), c.count);
    EXPECT_EQ(text("backhelpstate").text(), c.backhelpState);
    EXPECT_EQ(text("outlinestate").text(), c.outlineState);
    for (int i = 1; i <= 5; ++i) {
      // The outlines around the counts stay hidden until something other than the stored setting
      // shows them.
      EXPECT_EQ(find("countoutlines" + std::to_string(i)).alpha(), 0);
    }
  }
}

TEST_F(TitleTest, TextsFollowTheLanguageTables) {
  // One row for each language. The two vectors follow the order of panelTexts further down, so an
  // entry added to one needs its partner in the other. Only x is read from panelX, because the
  // height of the row is checked separately.
  struct Case {
    Language language;
    bool labelIsText;
    double labelSize, hintX, captionY, captionSize, saveSize;
    // piecestext, piecescount, backhelptext/state, outlinetext/state; the captions' only count
    std::vector<Place> panelX;
    std::vector<double> panelSize;
  };
  const std::vector<Case> cases = {
      {Language::kEn,
       false,
       0,
       409,
       305,
       12,
       12,
       {{68, 0}, {38, 0}, {224, 0}, {298, 0}, {376, 0}, {430, 0}},
       {22, 22, 22, 22, 22, 22}},
      {Language::kDe,
       true,
       30,
       409,
       297,
       12,
       12,
       {{68, 0}, {38, 0}, {224, 0}, {314, 0}, {376, 0}, {450, 0}},
       {22, 22, 22, 22, 22, 22}},
      {Language::kEs,
       true,
       30,
       409,
       297,
       10,
       12,
       {{68, 0}, {38, 0}, {200, 0}, {270, 0}, {361, 0}, {441, 0}},
       {20, 20, 20, 20, 20, 20}},
      {Language::kRu,
       true,
       20,
       402,
       297,
       11,
       11,
       {{43, 0}, {20, 0}, {214, 0}, {276, 0}, {368, 0}, {450, 0}},
       {22, 22, 22, 22, 22, 22}},
      {Language::kPt,
       true,
       30,
       402,
       297,
       12,
       12,
       {{68, 0}, {38, 0}, {200, 0}, {270, 0}, {361, 0}, {440, 0}},
       {20, 20, 20, 20, 20, 20}},
      {Language::kSv,
       true,
       28,
       409,
       297,
       12,
       12,
       {{68, 0}, {38, 0}, {224, 0}, {314, 0}, {376, 0}, {450, 0}},
       {22, 22, 22, 22, 22, 22}},
      {Language::kFi,
       true,
       20,
       409,
       297,
       12,
       12,
       {{68, 0}, {38, 0}, {190, 0}, {268, 0}, {358, 0}, {433, 0}},
       {20, 20, 20, 20, 20, 20}},
      {Language::kJa,
       true,
       30,
       409,
       297,
       12,
       12,
       {{68, 0}, {38, 0}, {224, 0}, {278, 0}, {376, 0}, {450, 0}},
       {22, 22, 22, 22, 16, 22}},
      // Each On / Off left of its caption; the caption's lines smaller, as the Arabic face
      // sets them too tall to stay apart at 12.
      {Language::kAr,
       true,
       30,
       409,
       297,
       10,
       12,
       {{73, 0}, {38, 0}, {260, 0}, {210, 0}, {415, 0}, {366, 0}},
       {18, 22, 18, 18, 18, 18}},
  };
  const char* panelTexts[] = {"piecestext",    "piecescount", "backhelptext",
                              "backhelpstate", "outlinetext", "outlinestate"};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(shell::code(c.language)));
    open(StoreFlavour::kGoogle, c.language);
    auto& label = find("parentslabel");
    auto* labelText = dynamic_cast<platform::Text*>(&label);
    // The label is a picture in English and a text in the other languages, which also stands two
    // units higher. The table's labelSize is read only for a text, so the 0 in the English row is
    // never compared.
    ASSERT_EQ(labelText != nullptr, c.labelIsText);
    if (labelText) {
      EXPECT_EQ(labelText->text(), shell::session(runtime()).text(shell::TextKey::kParents));
      EXPECT_EQ(labelText->fontSize(), c.labelSize);
      expectAt(label, {407, 276});
    } else {
      EXPECT_EQ(label.width(), 112);
      expectAt(label, {407, 278});
    }
    // Drawn smaller only where the text would run past the plate's rim or the screen's edge.
    EXPECT_LE(label.xScale(), 0.9);
    EXPECT_GT(label.xScale(), 0.6);
    const auto& plate = find("parentsbutton");
    const double half = label.width() * label.xScale() / 2;
    // The margin is 10 on both sides: inside the plate's left edge, and 10 short of the screen's
    // right edge at 480.
    EXPECT_GE(label.x() - half, plate.x() - plate.width() * plate.xScale() / 2 + 10);
    EXPECT_LE(label.x() + half, 470);
    if (c.language != Language::kJa) {
      EXPECT_DOUBLE_EQ(label.xScale(), 0.9);
    }
    // At its place, or moved in a little where it would run into the notices' banner.
    EXPECT_EQ(find("parentshint").y(), 240);
    EXPECT_NEAR(find("parentshint").x(), c.hintX, 8);
    EXPECT_EQ(text("parentshint").text(),
              shell::session(runtime()).text(shell::TextKey::kHoldFor3Seconds));
    EXPECT_EQ(text("cancelhint").text(),
              shell::session(runtime()).text(shell::TextKey::kHoldToRemoveNotices));

    auto& caption = static_cast<platform::Group&>(find("settingscaption"));
    // These are the places of the layout with notices, where the caption's x is 35 - 1 = 34.
    expectUnder(caption, dynamic_cast<platform::Text&>(*caption.child(0)), find("settingsbutton"),
                {34, c.captionY});
    ASSERT_EQ(caption.numChildren(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      auto& line = dynamic_cast<platform::Text&>(*caption.child(i));
      // The names stay English in every language; only the text comes from the language table.
      // Lookups by name therefore don't depend on the language.
      EXPECT_EQ(line.name, i == 0 ? "Puzzle" : "Settings");
      EXPECT_EQ(line.fontSize(), c.captionSize);
      EXPECT_EQ(line.tint(), (platform::Tint{1, 1, 1}));
      // The lower line moves down only where the two lines' letters would meet.
      if (i == 0) {
        EXPECT_EQ(line.y(), -12);
      } else {
        EXPECT_GE(line.y(), 0);
      }
      EXPECT_EQ(line.text(), shell::session(runtime()).text(i == 0 ? shell::TextKey::kPuzzle
                                                                   : shell::TextKey::kSettings));
    }
    EXPECT_EQ(text("savetext").fontSize(), c.saveSize);

    // The captions at their places; the count and the states beside them, anchored at the
    // side that faces their caption. The row keeps its line unless its letters would meet the
    // Parents plate under it.
    for (std::size_t i = 0; i < 6; ++i) {
      auto& t = text(panelTexts[i]);
      // Even entries are captions and odd ones the value beside them. A value left of its caption
      // is anchored at its right edge, and one to the right at its left edge, so a longer word
      // grows away from the caption. The piece count is on the left in every language, the On /
      // Off states only in Arabic.
      const bool caption = i % 2 == 0;
      const bool before = i == 1 || (i > 1 && c.language == Language::kAr);
      if (caption) {
        EXPECT_EQ(t.x(), c.panelX[i].x) << panelTexts[i];
      }
      EXPECT_LE(t.y(), 225) << panelTexts[i];
      // The row may move up as a whole, but its six texts must keep one common height.
      EXPECT_EQ(t.y(), text("piecestext").y()) << panelTexts[i];
      EXPECT_EQ(t.fontSize(), c.panelSize[i]) << panelTexts[i];
      EXPECT_EQ(t.anchorX(), caption ? (i == 0 ? 0 : 0.5) : (before ? 1 : 0)) << panelTexts[i];
      EXPECT_EQ(t.tint(), (platform::Tint{0.196, 0.376, 0.337})) << panelTexts[i];
      EXPECT_EQ(t.font(), "CoolveticaRg-Regular");
    }
  }
}

// Every language's texts stand clear of each other and of the screen's edges.
TEST_F(TitleTest, NoTextRunsIntoAnotherInAnyLanguage) {
  // What a child sees: a text's letters, an image's whole box.
  const auto box = [](const platform::DisplayObject& o) {
    // Width and height are unscaled, so the scale goes in before the anchor is applied; the ink
    // box is scaled the same way.
    const double w = o.width() * o.xScale(), h = o.height() * o.yScale();
    const double left = o.x() - o.anchorX() * w, top = o.y() - o.anchorY() * h;
    if (const auto* t = dynamic_cast<const platform::Text*>(&o)) {
      const platform::Rect& ink = t->inkBox();
      return platform::Rect{left + ink.x * o.xScale(), top + ink.y * o.yScale(), ink.w * o.xScale(),
                            ink.h * o.yScale()};
    }
    return platform::Rect{left, top, w, h};
  };
  // Walks the enum by number, so the languages must be numbered from 0 without gaps. A new one is
  // then covered here without an entry in any table.
  for (std::size_t l = 0; l < shell::kLanguageCount; ++l) {
    const auto language = static_cast<Language>(l);
    SCOPED_TRACE(std::string(shell::code(language)));
    open(StoreFlavour::kGoogle, language);
    // Left to right in every language but Arabic, where each state comes before its caption.
    std::vector<std::string> row = {"piecescount",   "piecestext",  "backhelptext",
                                    "backhelpstate", "outlinetext", "outlinestate"};
    if (language == Language::kAr) {
      row = {"piecescount",  "piecestext",   "backhelpstate",
             "backhelptext", "outlinestate", "outlinetext"};
    }
    for (std::size_t i = 0; i + 1 < row.size(); ++i) {
      // Comparing neighbours is enough: if each text ends before the next begins, no two in the
      // row can meet. This also checks that the row really runs in the listed order.
      const platform::Rect a = box(find(row[i])), b = box(find(row[i + 1]));
      EXPECT_LT(a.x + a.w, b.x) << row[i] << " runs into " << row[i + 1];
    }
    const platform::Rect first = box(find(row.front())), last = box(find(row.back()));
    EXPECT_GE(first.x, 0);
    EXPECT_LE(last.x + last.w, 480);
    // The Parents label inside the button's plate.
    const platform::Rect label = box(find("parentslabel"));
    const platform::Rect plate = box(find("parentsbutton"));
    EXPECT_GT(label.x, plate.x + 10);
    EXPECT_LT(label.x + label.w, plate.x + plate.w - 10);
    for (const char* hint : {"parentshint", "adhint", "cancelhint"}) {
      const platform::Rect r = box(find(hint));
      EXPECT_GE(r.x, 0) << hint;
      EXPECT_LE(r.x + r.w, 480) << hint;
      EXPECT_LE(r.y + r.h, 320) << hint;
    }
  }
}

TEST_F(TitleTest, FromTheFirstFrameTheHintsLieUnderThePanelTextsAndTheTopButtons) {
  open();
  {
    // Built by hand, to see the order before any frame re-stacks it.
    TitleScene scene(runtime(), StoreFlavour::kGoogle);
    std::vector<std::string> built;
    for (const auto& child : scene.group()->children()) built.push_back(child->name);
    // The 42 children are 6 objects at the bottom, 12 pictures, 4 buttons and tiles, 5 count
    // outlines and 15 more on top, the same set that the full list below names.
    ASSERT_EQ(built.size(), 42u);
    EXPECT_EQ(built.front(), "titlebackground");
    EXPECT_EQ(built[38], "savearrow");
    EXPECT_EQ(built[39], "cancelbutton");
    EXPECT_EQ(built[40], "adhint");
    EXPECT_EQ(built[41], "cancelhint");
    // This scene was not made by open(), so the test takes its group away itself before looking at
    // the opened one.
    scene.group()->removeSelf();
  }

  // One frame lifts the six panel texts, the save arrow and the cancel button to the top. That
  // moves adhint from index 40 to 32 and cancelhint from 41 to 33, below all eight.
  host().frames(1);
  std::vector<std::string> order;
  for (const auto& child : titleGroup().children()) order.push_back(child->name);
  std::vector<std::string> wanted = {"titlebackground", "noticebanner",  "adtext",
                                     "adpicture",       "parentsbutton", "parentslabel"};
  for (int k = 1; k <= 12; ++k) wanted.push_back("picture" + std::to_string(k));
  for (const char* name : {"settingsbutton", "piecestile", "backhelptile", "outlinetile"}) {
    wanted.push_back(name);
  }
  for (int i = 1; i <= 5; ++i) wanted.push_back("countoutlines" + std::to_string(i));
  for (const char* name :
       {"backhelptilepicture", "outlinetileoverlay", "parentshint", "settingscaption", "savetext",
        "adhint", "cancelhint", "backhelpstate", "outlinestate", "piecestext", "piecescount",
        "backhelptext", "outlinetext", "savearrow", "cancelbutton"}) {
    wanted.push_back(name);
  }
  EXPECT_EQ(order, wanted);
  // Further frames must leave the order as it is; a re-stacking that kept swapping objects would
  // show up here.
  host().frames(5);
  std::vector<std::string> later;
  for (const auto& child : titleGroup().children()) later.push_back(child->name);
  EXPECT_EQ(later, wanted);
}

}  // namespace
}  // namespace quindle::scenes::title
