/*
 * Checks how the picture is cut into 9, 12, 16, 20 or 24 pieces: the grid, and for each piece its
 * anchor, home position and mask offset. These numbers are only meaningful together with the base
 * frames of the piece sheets, so the tests read both and compare them. A frame that moves or
 * changes size needs its cut data changed too.
 */
#include "sheets/piececuts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "sheets/piecesheets.h"

namespace quindle::sheets {
namespace {

// Pieces are numbered from 1 and frames are stored from 0, hence the subtraction.
const Frame& baseFrame(int count, int piece) {
  return findSheetTable(pieceSheetName(count, 1))
      ->getSheet()
      .frames[static_cast<std::size_t>(piece - 1)];
}

TEST(PieceCutsTest, EachCountHasItsGrid) {
  struct Case {
    int count, columns, rows;
  };
  for (Case c : {Case{9, 3, 3}, Case{12, 4, 3}, Case{16, 4, 4}, Case{20, 5, 4}, Case{24, 6, 4}}) {
    const Cut* cut = findCut(c.count);
    ASSERT_NE(cut, nullptr) << c.count;
    EXPECT_EQ(cut->count, c.count);
    EXPECT_EQ(cut->columns, c.columns);
    EXPECT_EQ(cut->rows, c.rows);
    EXPECT_EQ(cut->pieces.size(), static_cast<std::size_t>(c.count));
  }
  // A count without a cut gives null, with no rounding to the nearest one: 8 and 10 do not find
  // the cut of 9.
  for (int count : {0, 1, 8, 10, 25, -9}) EXPECT_EQ(findCut(count), nullptr) << count;
}

// The anchors are whole units over the frame's own sides, and a piece at full size with its
// anchor at home puts its frame's corner on its part of the guide picture: exactly down, and
// 95, 96 or 97 units right of the frame's place in the picture.
TEST(PieceCutsTest, AnchorsAndHomesAgreeWithTheFrames) {
  for (int count : kPieceCounts) {
    const Cut& cut = *findCut(count);
    for (int piece = 1; piece <= count; ++piece) {
      SCOPED_TRACE(std::to_string(count) + " piece " + std::to_string(piece));
      const PieceCut& p = cut.piece(piece);
      const Frame& f = baseFrame(count, piece);
      EXPECT_EQ(p.anchorX.denominator, f.width);
      EXPECT_EQ(p.anchorY.denominator, f.height);
      EXPECT_GT(p.anchorX.value(), 0.0);
      EXPECT_LT(p.anchorX.value(), 1.0);
      EXPECT_GT(p.anchorY.value(), 0.0);
      EXPECT_LT(p.anchorY.value(), 1.0);
      // Home minus the anchor's numerator is where the frame's corner lands. Piece 1 of 24 has its
      // home at 136, 41 and its frame at 0, 0, so with 96 across its anchor numerators are 40 and
      // 41.
      EXPECT_EQ(p.homeY - p.anchorY.numerator, f.y);
      int across = 95;
      if (count == 20) across = 96;
      if (count == 24) {
        for (int n : {1, 6, 7, 8, 12, 13, 18, 19}) {
          if (piece == n) across = 96;
        }
        if (piece == 24) across = 97;
      }
      EXPECT_EQ(p.homeX - p.anchorX.numerator, across + f.x);
    }
  }
}

TEST(PieceCutsTest, MaskCentresLieNearTheirCellMiddles) {
  for (int count : kPieceCounts) {
    const Cut& cut = *findCut(count);
    const double cellWidth = 385.0 / cut.columns;
    const double cellHeight = 320.0 / cut.rows;
    for (int piece = 1; piece <= count; ++piece) {
      SCOPED_TRACE(std::to_string(count) + " piece " + std::to_string(piece));
      const PieceCut& p = cut.piece(piece);
      EXPECT_GE(p.maskOffsetX, -29);
      EXPECT_LE(p.maskOffsetX, 33);
      EXPECT_GE(p.maskOffsetY, -29);
      EXPECT_LE(p.maskOffsetY, 28);
      const Frame& f = baseFrame(count, piece);
      // The offset runs from the frame's middle to the mask's middle. A frame in the first column
      // stops at the picture's edge but reaches into the next cell, so its own middle lies right
      // of the cell's middle.
      const double maskX = f.x + f.width / 2.0 + p.maskOffsetX;
      const double maskY = f.y + f.height / 2.0 + p.maskOffsetY;
      // Pieces run row by row: with 6 columns, piece 8 gives column 1 and row 1, both counted from
      // 0.
      const int column = (piece - 1) % cut.columns;
      const int row = (piece - 1) / cut.columns;
      EXPECT_LE(std::abs(maskX - (column + 0.5) * cellWidth), 9.0);
      EXPECT_LE(std::abs(maskY - (row + 0.5) * cellHeight), 9.0);
    }
  }
}

TEST(PieceCutsTest, OddPlacesStayAsTheyAre) {
  const Cut& c24 = *findCut(24);
  EXPECT_EQ(c24.piece(1).homeX, 136);
  EXPECT_EQ(c24.piece(1).homeY, 41);
  // The bottom row's anchors are fractions of the whole frame, part of which lies below the
  // picture.
  EXPECT_EQ(baseFrame(24, 19).y + c24.piece(19).anchorY.value() * 160, 270.0);
  const Cut& c20 = *findCut(20);
  // These pieces form the second column of the 20-piece cut. Piece 2's frame starts at 39, so its
  // numerator is 75. With the 96 units across, all four have their home at x 210.
  for (int piece : {2, 7, 12, 17}) {
    EXPECT_EQ(baseFrame(20, piece).x + c20.piece(piece).anchorX.numerator, 114) << piece;
  }
  EXPECT_EQ(c24.piece(17).maskOffsetX, 8);
  EXPECT_EQ(c24.piece(17).maskOffsetY, 0);
}

TEST(PieceCutsTest, FileNames) {
  EXPECT_EQ(maskBaseName(9, 1), "9p1");
  EXPECT_EQ(maskBaseName(24, 24), "24p24");
  EXPECT_EQ(maskFileName(9, 1, ""), "9p1.png");
  // The suffix goes between the base name and the extension. Masks write it as "@2x", whereas the
  // piece sheets' names end in a plain "2x".
  EXPECT_EQ(maskFileName(9, 1, "@2x"), "9p1@2x.png");
  EXPECT_EQ(maskFileName(24, 17, "@4x"), "24p17@4x.png");
  EXPECT_EQ(outlineFileName(9), "9outline.png");
  EXPECT_EQ(outlineFileName(24), "24outline.png");
}

}  // namespace
}  // namespace quindle::sheets
