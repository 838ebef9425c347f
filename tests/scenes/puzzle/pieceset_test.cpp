/*
 * Checks how a content scale selects one of three resolution sets, and that picture, sheet table
 * and masks of a set agree on suffix and size. The tray scale is checked apart from the sets, as
 * it depends on the piece count alone.
 */
#include "scenes/puzzle/pieceset.h"

#include <gtest/gtest.h>

#include "sheets/piececuts.h"

namespace quindle::scenes::puzzle {
namespace {

TEST(PieceSet, EveryContentScaleTakesExactlyOneSet) {
  struct Case {
    double contentScale;
    const PieceSet* set;
  };
  // The cases sit on both sides of each limit, and a limit belongs to the finer set: 0.35 still
  // takes 4x and 2 still takes 2x.
  const Case cases[] = {{0.25, &kSet4x}, {0.35, &kSet4x},   {0.36, &kSet2x}, {1, &kSet2x},
                        {2, &kSet2x},    {2.01, &kBaseSet}, {4, &kBaseSet}};
  for (const Case& c : cases) {
    EXPECT_EQ(choosePieceSet(c.contentScale), *c.set) << c.contentScale;
  }
}

TEST(PieceSet, PictureTableAndMasksShareTheSetsResolution) {
  for (const PieceSet* set : {&kBaseSet, &kSet2x, &kSet4x}) {
    EXPECT_DOUBLE_EQ(set->resfactor * set->resscale, 1);
    EXPECT_EQ(set->pictureFile("puzzle1"), "puzzle1" + set->ressuffix + ".jpg");
    EXPECT_EQ(sheets::maskFileName(9, 1, set->ressuffix), "9p1" + set->ressuffix + ".png");
    for (int count : sheets::kPieceCounts) {
      const sheets::SheetTable* table = pieceSheetTable(count, *set);
      ASSERT_NE(table, nullptr) << count;
      EXPECT_EQ(table->getSheet().frames.size(), static_cast<std::size_t>(count));
      // The base sheet is 385 wide, so the 2x sheet has to be 770.
      EXPECT_EQ(table->getSheet().contentWidth, 385 * set->resfactor);
    }
  }
  EXPECT_EQ(kSet4x.pictureFile("puzzle1"), "puzzle1@4x.jpg");
  EXPECT_EQ(kBaseSet.pictureFile("puzzle12"), "puzzle12.jpg");
}

TEST(PieceSet, TrayScaleFollowsTheCountAlone) {
  EXPECT_DOUBLE_EQ(trayScale(9), 0.2);
  EXPECT_DOUBLE_EQ(trayScale(12), 0.25);
  EXPECT_DOUBLE_EQ(trayScale(16), 0.25);
  EXPECT_DOUBLE_EQ(trayScale(20), 0.25);
  EXPECT_DOUBLE_EQ(trayScale(24), 0.3);
  // Ten is not a piece count that has a sheet, and the lookup answers with null.
  EXPECT_EQ(pieceSheetTable(10, kSet2x), nullptr);
}

}  // namespace
}  // namespace quindle::scenes::puzzle
