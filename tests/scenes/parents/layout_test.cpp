/*
 * Opens the parents' page in one store flavour and language after another and compares what stands
 * on the stage with tables of expected places, sizes, fonts and alphas. Each round calls openPage
 * from the fixture, which starts a fresh host, and then looks the objects up by name, so no round
 * builds on the one before. The expected numbers are written out here and not read from the page,
 * so a change of its layout needs the same change here.
 */
#include <array>
#include <optional>
#include <vector>

#include "page_fixture.h"
#include "platform/text/text.h"

namespace quindle::scenes::parents {
namespace {

using platform::Text;
using shell::TextKey;

class PageLayout : public PageTest {};

// Lists the direct children only, in the group's own order, so the exact comparison below fails on
// a missing, extra or reordered object.
std::vector<std::string> stacking(const platform::Group& group) {
  std::vector<std::string> names;
  for (const auto& child : group.children()) names.push_back(child->name);
  return names;
}

TEST_F(PageLayout, EveryFlavourStacksThePageAndPlacesItsControls) {
  // Amazon, Windows and kOther have the Google+ flag set yet expect alpha 0: the icon shows only
  // when the flag and the Google flavour come together.
  const struct {
    StoreFlavour flavour;
    bool googleplus;
    double rateY, backY, webAlpha, gplusAlpha;
  } cases[] = {
      {StoreFlavour::kGoogle, false, 85, 155, 1, 0},  {StoreFlavour::kGoogle, true, 85, 155, 1, 1},
      {StoreFlavour::kAmazon, true, 85, 155, 1, 0},   {StoreFlavour::kApple, false, 85, 155, 1, 0},
      {StoreFlavour::kSamsung, false, 85, 155, 1, 0}, {StoreFlavour::kWindows, true, 85, 155, 1, 0},
      {StoreFlavour::kNook, false, 25, 154, 1, 0},    {StoreFlavour::kOther, true, 85, 154, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << "flavour " << static_cast<int>(c.flavour) << " google+ " << c.googleplus);
    openPage(c.flavour, c.googleplus);
    // The Google+ icon is made outside the page's group and taken in on top of everything.
    EXPECT_EQ(stacking(page()),
              (std::vector<std::string>{"creditsbackground", "illustratedby", "fullcredits",
                                        "textObject3", "webbutton", "ratebutton", "producedby",
                                        "moremerrow", "merrow1", "merrow2", "merrow3", "merrow4",
                                        "merrow5", "merrow6", "back", "gplusbutton"}));
    EXPECT_EQ(object("ratebutton").y(), c.rateY);
    EXPECT_EQ(object("ratebutton").x(), 253);
    EXPECT_EQ(object("back").y(), c.backY);
    EXPECT_EQ(object("back").x(), 38);
    EXPECT_EQ(object("webbutton").alpha(), c.webAlpha);
    EXPECT_EQ(object("gplusbutton").alpha(), c.gplusAlpha);
    // The pictures of the maker's apps wait hidden in every flavour.
    for (int k = 1; k <= 6; ++k) {
      EXPECT_EQ(object("merrow" + std::to_string(k)).alpha(), 0) << k;
    }
  }
}

TEST_F(PageLayout, ObjectsStandWhereThePageDrawsThem) {
  // The language defaults to English, where the rate control is an image; the 355 by 58 box in the
  // first row is that image's.
  openPage(StoreFlavour::kGoogle, true);
  const struct {
    const char* name;
    // Width and height are those before scaling: a picture 105 wide at scale 0.8 is drawn 84 wide,
    // so merrow1 at 38 ends at 80 and merrow2 at 138 begins at 96.
    double x, y, width, height, scale;
  } rows[] = {
      {"ratebutton", 253, 85, 355, 58, 0.95}, {"back", 38, 155, 63, 63, 1},
      {"merrow1", 38, 83, 105, 88, 0.8},      {"merrow2", 138, 83, 105, 88, 0.8},
      {"merrow3", 238, 83, 105, 88, 0.8},     {"merrow4", 338, 83, 105, 88, 0.8},
      {"merrow5", 438, 83, 105, 88, 0.8},     {"merrow6", 458, 160, 105, 88, 0.8},
      {"gplusbutton", 400, 272, 60, 60, 0.8},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const DisplayObject& o = object(row.name);
    EXPECT_EQ(o.x(), row.x);
    EXPECT_EQ(o.y(), row.y);
    EXPECT_EQ(o.width(), row.width);
    EXPECT_EQ(o.height(), row.height);
    EXPECT_EQ(o.xScale(), row.scale);
    EXPECT_EQ(o.yScale(), row.scale);
  }
  const DisplayObject& background = object("creditsbackground");
  // With its anchor at the top left corner, the background's x is its left edge: it runs from
  // -106.5 to 586.5 and so overhangs the 480 wide screen by 106.5 on both sides.
  EXPECT_EQ(background.anchorX(), 0);
  EXPECT_EQ(background.anchorY(), 0);
  EXPECT_EQ(background.x(), -106.5);
  EXPECT_EQ(background.y(), -20);
  EXPECT_EQ(background.width(), 693);
  EXPECT_EQ(background.height(), 360);
}

// Sizes by language; 0 marks the English rate control, which is an image.
struct Sizes {
  Language language;
  // The credit lines have no column: they are expected at 16 in English and at 12 to 16 in the
  // other languages.
  double moremerrow, textObject3, ratebutton, webbutton;
};
constexpr Sizes kSizes[] = {
    {Language::kEn, 22, 22, 0, 22},      {Language::kFr, 19, 22, 26, 22},
    {Language::kIt, 22, 22, 24, 22},     {Language::kDe, 22, 22, 26, 19},
    {Language::kEs, 19, 22, 26, 22},     {Language::kPt, 20, 22, 26, 22},
    {Language::kZhHans, 19, 22, 32, 22}, {Language::kZhHant, 19, 22, 32, 22},
    {Language::kJa, 18, 22, 24, 15},     {Language::kKo, 22, 22, 26, 18},
    {Language::kSv, 22, 22, 26, 22},     {Language::kDa, 22, 22, 32, 22},
    {Language::kNl, 22, 22, 26, 22},     {Language::kNb, 22, 22, 26, 22},
    {Language::kFi, 20, 22, 32, 18},     {Language::kRu, 16, 18, 18, 13},
    {Language::kAr, 22, 22, 32, 22},
};
// Adding a language to the shell stops the build here until it has a row.
static_assert(std::size(kSizes) == shell::kLanguageCount);

TEST_F(PageLayout, EveryLanguageShowsItsTextsAtItsSizesAndWithinTheScreen) {
  // The order of these rows matters: wanted below is matched by index, and the indexes 4 to 6 are
  // taken to be the credit lines from top to bottom.
  const struct {
    const char* name;
    TextKey key;
    const char* font;
    double x, y;
    platform::Tint colour;
  } texts[] = {
      {"moremerrow", TextKey::kMoreApps, "CoolveticaRg-Regular", 245, 135, {1, 1, 1}},
      {"textObject3", TextKey::kMoreArt, "CoolveticaRg-Regular", 245, 174, {0.933, 0.49, 0.486}},
      {"ratebutton", TextKey::kPleaseRate, "CoolveticaRg-Regular", 253, 85, {1, 1, 1}},
      {"webbutton", TextKey::kVisitWebsite, "PrintBold", 243, 220, {1, 1, 1}},
      {"producedby", TextKey::kProducedBy, "PrintBold", 240, 255, {0.996, 0.988, 0.965}},
      {"illustratedby", TextKey::kIllustratedBy, "PrintBold", 240, 270, {0.996, 0.988, 0.965}},
      {"fullcredits", TextKey::kFullCredits, "PrintBold", 240, 285, {0.996, 0.988, 0.965}},
  };
  for (const Sizes& sizes : kSizes) {
    SCOPED_TRACE(shell::code(sizes.language));
    openPage(StoreFlavour::kGoogle, false, sizes.language);
    const double wanted[] = {
        sizes.moremerrow, sizes.textObject3, sizes.ratebutton, sizes.webbutton, 16, 16, 16};
    for (std::size_t i = 0; i < std::size(texts); ++i) {
      const auto& row = texts[i];
      SCOPED_TRACE(row.name);
      const DisplayObject& o = object(row.name);
      EXPECT_EQ(o.x(), row.x);
      if (i == 4 || i == 6) {
        // The outer credit lines move out from the middle one only as far as their letters
        // need to stay apart; the print face needs nothing.
        const double out = (i == 4 ? row.y - o.y() : o.y() - row.y);
        // Positive means away from the middle line: producedby expected at 255 and found at 253
        // gives 2, as does fullcredits found at 287 instead of 285.
        EXPECT_GE(out, 0);
        EXPECT_LE(out, sizes.language == Language::kEn ? 0 : 3);
      } else {
        EXPECT_EQ(o.y(), row.y);
      }
      // A child sees every word: no text runs off the screen.
      EXPECT_GE(o.x() - o.width() * o.xScale() / 2, 0);
      // Half the drawn width is measured from the centre, so the rate control at 253 has 227 left
      // on the right and may be at most 454 wide after scaling.
      EXPECT_LE(o.x() + o.width() * o.xScale() / 2, 480);
      const auto* text = dynamic_cast<const Text*>(&o);
      if (wanted[i] == 0) {
        EXPECT_EQ(text, nullptr) << "English rates with the image";
        continue;
      }
      ASSERT_NE(text, nullptr);
      EXPECT_EQ(text->text(), shell::session(runtime()).text(row.key));
      EXPECT_EQ(text->font(), row.font);
      if (i < 4 || sizes.language == Language::kEn) {
        EXPECT_EQ(text->fontSize(), wanted[i]);
      } else {
        // The credit lines, 15 apart, shrink alike where the face sets them taller than the
        // print face does, so they stay apart (a pixel of rounding aside).
        EXPECT_EQ(text->fontSize(), dynamic_cast<const Text&>(object("producedby")).fontSize());
        EXPECT_LE(text->fontSize(), 16);
        EXPECT_GE(text->fontSize(), 12);
        // At 12, the smallest size accepted, a line may be taller than 20.5.
        EXPECT_TRUE(text->height() <= 20.5 || text->fontSize() == 12) << text->height();
      }
      EXPECT_EQ(text->tint(), row.colour);
    }
  }
}

// Where the Google+ button shows, beside the credit lines, they are drawn smaller, all three
// alike, so that none runs under it; without it they keep their size.
TEST_F(PageLayout, TheCreditLinesKeepClearOfTheGooglePlusButton) {
  for (const bool googleplus : {true, false}) {
    for (const Language language : {Language::kEn, Language::kFr, Language::kAr}) {
      SCOPED_TRACE(::testing::Message() << shell::code(language) << " googleplus " << googleplus);
      openPage(StoreFlavour::kGoogle, googleplus, language);
      // The button is on the stage in both rounds, hidden or not, so its left edge can be worked
      // out either way: 400 - 60 * 0.8 / 2 = 376.
      const DisplayObject& button = object("gplusbutton");
      const double buttonLeft = button.x() - button.width() * button.xScale() / 2;
      const double scale = object("producedby").xScale();
      for (const char* name : {"producedby", "illustratedby", "fullcredits"}) {
        const DisplayObject& line = object(name);
        EXPECT_EQ(line.xScale(), scale) << name;
        if (googleplus) {
          // With the edge at 376, a line centred on 240 must be drawn less than 272 wide; just
          // touching the button already fails.
          EXPECT_LT(line.x() + line.width() * line.xScale() / 2, buttonLeft) << name;
        } else {
          EXPECT_EQ(line.xScale(), 1) << name;
        }
      }
    }
  }
}

}  // namespace
}  // namespace quindle::scenes::parents
