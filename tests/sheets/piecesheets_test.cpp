/*
 * Checks the frames of the jigsaw piece sheets, first against their larger twins and then against
 * an even grid laid over a picture of 385 by 320 units. The grid's columns and rows come from the
 * cut of the same piece count, so both tables must agree on the order of the pieces, row by row
 * from the top left. Unlike the trimmed sprite sheets, these frames overlap on purpose.
 */
#include "sheets/piecesheets.h"

#include <gtest/gtest.h>

#include "sheets/piececuts.h"

namespace quindle::sheets {
namespace {

const Sheet& pieceSheet(int count, int factor) {
  const SheetTable* table = findSheetTable(pieceSheetName(count, factor));
  EXPECT_NE(table, nullptr) << count << " x" << factor;
  return table->getSheet();
}

TEST(PieceSheetsTest, NamesFollowCountAndResolution) {
  // The base sheet has no suffix, and the twins add "2x" or "4x" without the "@" used by the
  // character sheets.
  EXPECT_EQ(pieceSheetName(9, 1), "9piece");
  EXPECT_EQ(pieceSheetName(12, 2), "12piece2x");
  EXPECT_EQ(pieceSheetName(24, 4), "24piece4x");
}

TEST(PieceSheetsTest, TwinsAreExactlyTwiceAndFourTimesTheBase) {
  for (int count : kPieceCounts) {
    const Sheet& base = pieceSheet(count, 1);
    EXPECT_EQ(base.frames.size(), static_cast<std::size_t>(count));
    EXPECT_EQ(base.contentWidth, 385);
    // This is the size of the picture, not a limit for the frames: the bottom row of the 20- and
    // 24-piece cuts ends at 360.
    EXPECT_EQ(base.contentHeight, 320);
    for (int factor : {2, 4}) {
      const Sheet& twin = pieceSheet(count, factor);
      ASSERT_EQ(twin.frames.size(), base.frames.size());
      EXPECT_EQ(twin.contentWidth, 385 * factor);
      EXPECT_EQ(twin.contentHeight, 320 * factor);
      for (std::size_t i = 0; i < base.frames.size(); ++i) {
        const Frame& b = base.frames[i];
        const Frame& t = twin.frames[i];
        // Only the rectangle is given, so the trimmed flag and the source box of the expected
        // frame keep their defaults.
        EXPECT_EQ(t, (Frame{.x = b.x * factor,
                            .y = b.y * factor,
                            .width = b.width * factor,
                            .height = b.height * factor}))
            << count << " piece " << i + 1 << " x" << factor;
      }
    }
  }
  // The one frame that stands out of its column keeps its place at every resolution.
  EXPECT_EQ(pieceSheet(20, 2).frames[1], (Frame{.x = 78, .y = 0, .width = 320, .height = 240}));
  // Both lines scale the base frame at x 39, 160 wide and 120 high: 39 * 4 = 156, 160 * 4 = 640
  // and 120 * 4 = 480.
  EXPECT_EQ(pieceSheet(20, 4).frames[1], (Frame{.x = 156, .y = 0, .width = 640, .height = 480}));
}

// Each frame holds its whole cell of an even division of the picture and reaches into every
// neighbouring cell by 24 to 81.25 units; at the picture's edges it ends on the edge, but the
// bottom row of the 20- and 24-piece cuts reaches 40 units below the picture.
TEST(PieceSheetsTest, FramesHoldTheirCellsAndReachIntoTheirNeighbours) {
  for (int count : kPieceCounts) {
    const Cut* cut = findCut(count);
    ASSERT_NE(cut, nullptr);
    const Sheet& sheet = pieceSheet(count, 1);
    const double cellWidth = 385.0 / cut->columns;
    const double cellHeight = 320.0 / cut->rows;
    const int bottom = (count == 20 || count == 24) ? 360 : 320;
    for (int i = 0; i < count; ++i) {
      SCOPED_TRACE(std::to_string(count) + " piece " + std::to_string(i + 1));
      const Frame& f = sheet.frames[static_cast<std::size_t>(i)];
      // Here i counts from 0, so it needs no subtraction before the division into column and row.
      const int column = i % cut->columns;
      const int row = i / cut->columns;
      const double left = column * cellWidth;
      const double right = left + cellWidth;
      const double top = row * cellHeight;
      const double lower = top + cellHeight;
      auto expectReach = [](double reach) {
        EXPECT_GE(reach, 24.0);
        EXPECT_LE(reach, 81.25);
      };
      if (column == 0) {
        EXPECT_EQ(f.x, 0);
      } else {
        // The reach is how far the frame goes past its own cell. Piece 2 of 20 has a cell from 77
        // to 154 and a frame from 39 to 199, so it reaches 38 to the left and 45 to the right.
        expectReach(left - f.x);
      }
      if (column == cut->columns - 1) {
        EXPECT_EQ(f.x + f.width, 385);
      } else {
        expectReach(f.x + f.width - right);
      }
      if (row == 0) {
        EXPECT_EQ(f.y, 0);
      } else {
        expectReach(top - f.y);
      }
      if (row == cut->rows - 1) {
        EXPECT_EQ(f.y + f.height, bottom);
      } else {
        expectReach(f.y + f.height - lower);
      }
    }
  }
}

TEST(PieceSheetsTest, NeighbouringFramesOverlap) {
  for (int count : kPieceCounts) {
    const Cut* cut = findCut(count);
    const auto& frames = pieceSheet(count, 1).frames;
    for (int i = 0; i < count; ++i) {
      const Frame& f = frames[static_cast<std::size_t>(i)];
      // The last column has no right-hand neighbour; without this check, i + 1 would be the first
      // piece of the next row.
      if (i % cut->columns + 1 < cut->columns) {
        const int overlap = f.x + f.width - frames[static_cast<std::size_t>(i + 1)].x;
        // The overlap is this piece's reach to the right plus the neighbour's reach to the left.
        // Two reaches at their lower limit would give only 48, so this bound is stricter than the
        // one on single reaches.
        EXPECT_GE(overlap, 76) << count << " piece " << i + 1;
        EXPECT_LE(overlap, 145) << count << " piece " << i + 1;
      }
      // The piece below is one full row further on, and in the last row that index would pass the
      // end of the list.
      if (i + cut->columns < count) {
        const int overlap = f.y + f.height - frames[static_cast<std::size_t>(i + cut->columns)].y;
        EXPECT_GE(overlap, 80) << count << " piece " << i + 1;
        EXPECT_LE(overlap, 120) << count << " piece " << i + 1;
      }
    }
  }
}

}  // namespace
}  // namespace quindle::sheets
