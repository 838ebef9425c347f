/*
 * Checks the sprite tables of five characters, three chicks and two bunnies, at factors 1, 2 and
 * 4. The tests fetch tables by name through one helper and compare them with a short list of
 * expected base sizes, frame counts and name prefixes. The base tables are checked against literal
 * numbers, and the larger ones mostly against the base multiplied by the factor. A changed base
 * number therefore has to be carried into both twins and, for a bunny, into the other bunny as
 * well.
 */
#include "sheets/brimselsprites/charactersheets.h"

#include <gtest/gtest.h>

#include <string>

#include "../sheet_invariants.h"

namespace quindle::sheets {
namespace {

const SheetTable& table(std::string_view character, int factor) {
  const SheetTable* found = findSheetTable(characterSheetName(character, factor));
  EXPECT_NE(found, nullptr) << character << " x" << factor;
  return *found;
}

// Sizes here are those at factor 1. The words are the prefix of the frame names, which can differ
// from the key: bunny1's frames begin with "bunny" alone, while bunny2's begin with "bunny 2".
struct Expected {
  std::string_view character;
  std::string_view words;
  std::size_t frames;
  int sheetWidth, sheetHeight, sourceWidth, sourceHeight;
};
constexpr Expected kExpected[] = {
    {"bunny1", "bunny", 7, 256, 512, 225, 300},   {"bunny2", "bunny 2", 7, 256, 512, 225, 300},
    {"chick1", "chick 1", 9, 512, 512, 225, 300}, {"chick2", "chick 2", 11, 256, 512, 225, 300},
    {"chick3", "chick 3", 8, 512, 256, 225, 265},
};

// Factor 1 adds no suffix, the others add "@2x" or "@4x". The image name has a slash where the
// sheet name has a dot, and takes no factor.
TEST(CharacterSheetsTest, NamesAndImages) {
  EXPECT_EQ(characterSheetName("bunny1", 1), "brimselsprites.bunny1");
  EXPECT_EQ(characterSheetName("chick3", 2), "brimselsprites.chick3@2x");
  EXPECT_EQ(characterSheetName("chick1", 4), "brimselsprites.chick1@4x");
  EXPECT_EQ(characterSheetImage("chick2"), "brimselsprites/chick2.png");
}

TEST(CharacterSheetsTest, EveryTableKeepsItsRectanglesApartAndInsideSheetAndSourceBox) {
  for (const Expected& e : kExpected) {
    for (int factor : {1, 2, 4}) {
      SCOPED_TRACE(std::string(e.character) + " x" + std::to_string(factor));
      const Sheet& sheet = table(e.character, factor).getSheet();
      // The count is checked first because the shared helper loops over the frames and would pass
      // an empty list.
      ASSERT_EQ(sheet.frames.size(), e.frames);
      testing::expectTrimmedFramesApartAndInside(sheet);
    }
  }
}

TEST(CharacterSheetsTest, BaseTablesHaveTheirSheetAndSourceBox) {
  for (const Expected& e : kExpected) {
    const Sheet& sheet = table(e.character, 1).getSheet();
    EXPECT_EQ(sheet.contentWidth, e.sheetWidth) << e.character;
    EXPECT_EQ(sheet.contentHeight, e.sheetHeight) << e.character;
    for (const Frame& f : sheet.frames) {
      EXPECT_EQ(f.sourceWidth, e.sourceWidth) << e.character;
      EXPECT_EQ(f.sourceHeight, e.sourceHeight) << e.character;
    }
  }
}

// Frame numbers follow the alphabetical order of the names, every name starts with the
// character's words, and the last frame is the body without its moving parts.
TEST(CharacterSheetsTest, FrameNamesNumberTheFramesAlphabetically) {
  for (const Expected& e : kExpected) {
    for (int factor : {1, 2, 4}) {
      const SheetTable& t = table(e.character, factor);
      ASSERT_EQ(t.frameIndex().size(), e.frames) << e.character;
      int expected = 1;
      for (const auto& [name, number] : t.frameIndex()) {
        // Frame numbers start at 1, so number n belongs to frames[n - 1].
        EXPECT_EQ(number, expected++) << name;
        // "bunny 2 arm 1" also begins with "bunny ", so this prefix alone does not tell the two
        // bunnies apart; the lookups in the next test do.
        EXPECT_TRUE(name.starts_with(std::string(e.words) + " ")) << name;
      }
      // The name ending in "without" sorts last, so its number equals the frame count: 7 for a
      // bunny, 11 for chick2.
      EXPECT_EQ(t.getFrameIndex(std::string(e.words) + " without"), static_cast<int>(e.frames));
    }
  }
}

TEST(CharacterSheetsTest, FrameIndexLookups) {
  const SheetTable& bunny1 = table("bunny1", 1);
  const SheetTable& bunny2 = table("bunny2", 1);
  EXPECT_EQ(bunny1.getFrameIndex("bunny arm 1"), 1);
  // A lookup needs the exact name: the other bunny's name, a capital letter or an empty string
  // gives nullopt instead of a nearest match.
  EXPECT_EQ(bunny1.getFrameIndex("bunny 2 arm 1"), std::nullopt);
  EXPECT_EQ(bunny2.getFrameIndex("bunny 2 arm 1"), 1);
  EXPECT_EQ(bunny2.getFrameIndex("bunny arm 1"), std::nullopt);
  EXPECT_EQ(bunny1.getFrameIndex("bunny without"), 7);
  const SheetTable& chick2 = table("chick2", 1);
  EXPECT_EQ(chick2.getFrameIndex("chick 2 eye"), 6);
  EXPECT_EQ(chick2.getFrameIndex("chick 2 blink"), 5);
  EXPECT_EQ(chick2.getFrameIndex("chick 2 Blink"), std::nullopt);
  EXPECT_EQ(chick2.getFrameIndex(""), std::nullopt);
  EXPECT_EQ(table("chick3", 1).getFrameIndex("chick 3 topon"), 3);
}

TEST(CharacterSheetsTest, BunniesShareEveryRectangle) {
  for (int factor : {1, 2, 4}) {
    // Only the names differ between the bunnies. The lists are compared in order, so moving a
    // rectangle in one table means moving it in the other at all three factors.
    EXPECT_EQ(table("bunny1", factor).getSheet().frames, table("bunny2", factor).getSheet().frames);
  }
}

TEST(CharacterSheetsTest, PartsSpotChecks) {
  const Sheet& bunny = table("bunny1", 1).getSheet();
  // The fields run x, y, width, height, trimmed, then the offset and size of the source box. Index
  // 6 is frame 7, "bunny without": 21 + 187 = 208 fits in the box width of 225, and 12 + 272 = 284
  // in its height of 300.
  EXPECT_EQ(bunny.frames[6], (Frame{2, 2, 187, 272, true, 21, 12, 225, 300}));
  const Sheet& chick3 = table("chick3", 1).getSheet();
  EXPECT_EQ(chick3.frames[1], (Frame{2, 239, 71, 13, true, 78, 91, 225, 265}));
  const Sheet& chick1 = table("chick1", 1).getSheet();
  EXPECT_EQ(chick1.frames[5], (Frame{429, 2, 78, 45, true, 75, 231, 225, 300}));
}

// The twins are the base times two and four in every number but chick 3's source height,
// which is one pixel taller in both.
TEST(CharacterSheetsTest, TwinsAreTheBaseScaled) {
  for (const Expected& e : kExpected) {
    const Sheet& base = table(e.character, 1).getSheet();
    for (int factor : {2, 4}) {
      SCOPED_TRACE(std::string(e.character) + " x" + std::to_string(factor));
      const SheetTable& twinTable = table(e.character, factor);
      const Sheet& twin = twinTable.getSheet();
      EXPECT_EQ(twin.contentWidth, base.contentWidth * factor);
      EXPECT_EQ(twin.contentHeight, base.contentHeight * factor);
      // Names keep their numbers at every factor, so a number looked up in the base table picks
      // the same part in a twin.
      EXPECT_EQ(twinTable.frameIndex(), table(e.character, 1).frameIndex());
      ASSERT_EQ(twin.frames.size(), base.frames.size());
      int sourceHeight = base.frames[0].sourceHeight * factor;
      // Chick 3's base box is 265 high, so plain scaling would give 530 and 1060. One value serves
      // the whole sheet because its base frames share one source box.
      if (e.character == "chick3") sourceHeight = factor == 2 ? 531 : 1061;
      for (std::size_t i = 0; i < base.frames.size(); ++i) {
        const Frame& b = base.frames[i];
        EXPECT_EQ(twin.frames[i], (Frame{b.x * factor, b.y * factor, b.width * factor,
                                         b.height * factor, true, b.sourceX * factor,
                                         b.sourceY * factor, b.sourceWidth * factor, sourceHeight}))
            << "frame " << i + 1;
      }
    }
  }
  struct Size {
    std::string_view character;
    int factor, width, height;
  };
  // These sizes are written out instead of being computed from the base table: bunny1's 256 by 512
  // becomes 512 by 1024 at factor 2.
  for (Size s :
       {Size{"bunny1", 2, 512, 1024}, Size{"bunny2", 4, 1024, 2048}, Size{"chick2", 2, 512, 1024},
        Size{"chick1", 2, 1024, 1024}, Size{"chick1", 4, 2048, 2048}, Size{"chick3", 2, 1024, 512},
        Size{"chick3", 4, 2048, 1024}}) {
    const Sheet& sheet = table(s.character, s.factor).getSheet();
    EXPECT_EQ(sheet.contentWidth, s.width) << s.character << " x" << s.factor;
    EXPECT_EQ(sheet.contentHeight, s.height) << s.character << " x" << s.factor;
  }
}

}  // namespace
}  // namespace quindle::sheets
