/*
 * Holds the checks that the tests of trimmed sprite sheets share. They report through non-fatal
 * expectations, so one call can list several bad frames.
 */
#pragma once

#include <gtest/gtest.h>

#include "sheets/sheettable.h"

namespace quindle::sheets::testing {

// A power of two shares no bit with the number below it: 512 & 511 is 0, but 385 & 384 is 384.
// Zero would pass the bit test, so it is ruled out first.
inline bool isPowerOfTwo(int n) { return n > 0 && (n & (n - 1)) == 0; }

// What every trimmed sheet keeps: power-of-two sides, and rectangles that do not overlap, lie
// inside the sheet and inside their source box.
inline void expectTrimmedFramesApartAndInside(const Sheet& sheet) {
  EXPECT_TRUE(isPowerOfTwo(sheet.contentWidth));
  EXPECT_TRUE(isPowerOfTwo(sheet.contentHeight));
  for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
    const Frame& f = sheet.frames[i];
    EXPECT_TRUE(f.trimmed);
    EXPECT_GT(f.width, 0);
    EXPECT_GT(f.height, 0);
    EXPECT_GE(f.x, 0);
    EXPECT_GE(f.y, 0);
    EXPECT_LE(f.x + f.width, sheet.contentWidth) << "frame " << i + 1;
    EXPECT_LE(f.y + f.height, sheet.contentHeight) << "frame " << i + 1;
    EXPECT_GE(f.sourceX, 0);
    EXPECT_GE(f.sourceY, 0);
    EXPECT_LE(f.sourceX + f.width, f.sourceWidth) << "frame " << i + 1;
    EXPECT_LE(f.sourceY + f.height, f.sourceHeight) << "frame " << i + 1;
    for (std::size_t j = i + 1; j < sheet.frames.size(); ++j) {
      const Frame& g = sheet.frames[j];
      // Touching edges count as apart: a frame at x 2 with width 187 ends at 189, where another
      // may begin.
      const bool apart = f.x + f.width <= g.x || g.x + g.width <= f.x || f.y + f.height <= g.y ||
                         g.y + g.height <= f.y;
      EXPECT_TRUE(apart) << "frames " << i + 1 << " and " << j + 1 << " overlap";
    }
  }
}

}  // namespace quindle::sheets::testing
