#include "platform/draw/maskcutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quindle::platform {
namespace {

// Every texel its own colour, so a texel that lands in the wrong place shows.
PixelImage gradient(int width, int height) {
  PixelImage image(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      image.set(x, y,
                {static_cast<std::uint8_t>(10 * x), static_cast<std::uint8_t>(10 * y), 100, 255});
    }
  }
  return image;
}

// Clear, with the block [x0, x1) x [y0, y1) in the colour.
PixelImage block(int size, int x0, int y0, int x1, int y1, Rgba colour = {255, 255, 255, 255}) {
  PixelImage mask(size, size);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) mask.set(x, y, colour);
  }
  return mask;
}

struct Case {
  std::string what;
  PixelImage picture, mask;
  MaskPlacement at;
  // The shape's bounds in box texels, and its coverage row by row.
  int left, top, width, height;
  std::vector<std::uint8_t> shape;
  // Box texel (i, j) shows picture texel (i - pictureX, j - pictureY), clear beyond the picture;
  // nothing shows in the box's columns before framedFrom, outside the frame.
  int pictureX = 0, pictureY = 0, framedFrom = 0;
};

// An 8 x 8 unit box, one texel a unit, showing the whole picture, the mask centred on it
// moved by the offset.
MaskPlacement plain(double offsetX = 0, double offsetY = 0, double maskUnits = 1) {
  return {{0, 0, 8, 8}, {0, 0, 8, 8}, 8, 8, maskUnits, offsetX, offsetY};
}

std::vector<Case> cases() {
  const PixelImage picture = gradient(8, 8);
  const PixelImage square = block(4, 1, 1, 3, 3);
  return {
      {"centred: the mask's middle two texels on the box's middle two",
       picture,
       square,
       plain(),
       3,
       3,
       2,
       2,
       {255, 255, 255, 255}},
      {"moved by whole units", picture, square, plain(1, -1), 4, 2, 2, 2, {255, 255, 255, 255}},
      {"a grey texel keeps its brightness",
       picture,
       block(4, 1, 1, 3, 3, {128, 128, 128, 255}),
       plain(),
       3,
       3,
       2,
       2,
       {128, 128, 128, 128}},
      {"a half-clear texel keeps its alpha",
       picture,
       block(4, 1, 1, 3, 3, {255, 255, 255, 51}),
       plain(),
       3,
       3,
       2,
       2,
       {51, 51, 51, 51}},
      // Half a unit across, the mask falls between texels and is blended.
      {"a fractional offset blends neighbouring mask texels",
       picture,
       block(4, 1, 1, 3, 2),
       plain(0.5, 0),
       3,
       3,
       3,
       1,
       {128, 255, 128}},
      // The mask is twice as fine as the picture: each box texel reads between two of its own.
      {"a finer mask",
       picture,
       block(8, 2, 2, 6, 6),
       plain(0, 0, 2),
       3,
       3,
       2,
       2,
       {255, 255, 255, 255}},
      {"a mask past the box's edge is cut at it",
       picture,
       square,
       plain(4, 0),
       7,
       3,
       1,
       2,
       {255, 255}},
      // A trimmed frame of a sheet: its six columns start at the sheet's column 3 and lie from
      // unit 2 of the box on; the mask reaches over the box's columns 1 and 2, the first outside
      // the frame, where the sheet's neighbouring column must not show.
      {"a mask partly beyond the frame keeps its shape but shows nothing there",
       gradient(10, 8),
       square,
       {{3, 0, 6, 8}, {2, 0, 6, 8}, 8, 8, 1, -2, 0},
       1,
       3,
       2,
       2,
       {255, 255, 255, 255},
       -1,
       0,
       2},
      {"a frame reaching past the picture's edge shows nothing beyond it",
       gradient(8, 4),
       square,
       plain(),
       3,
       3,
       2,
       2,
       {255, 255, 255, 255}},
      // A picture of two texels a unit, with a mask of the same resolution.
      {"a double-resolution picture and mask",
       gradient(16, 16),
       block(8, 3, 3, 5, 5),
       {{0, 0, 16, 16}, {0, 0, 8, 8}, 8, 8, 2, 0, 0},
       7,
       7,
       2,
       2,
       {255, 255, 255, 255}},
      {"a mask that keeps nothing leaves one clear texel",
       picture,
       PixelImage(4, 4),
       plain(),
       0,
       0,
       1,
       1,
       {0}},
  };
}

TEST(MaskCutter, CutsThePictureToTheMasksShapeWhereverItSits) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    const MaskCut cut = cutByMask(c.picture, MaskImage(c.mask), c.at);
    EXPECT_EQ(cut.left, c.left);
    EXPECT_EQ(cut.top, c.top);
    ASSERT_EQ(cut.out.width(), c.width);
    ASSERT_EQ(cut.out.height(), c.height);
    EXPECT_EQ(cut.shape, c.shape);
    EXPECT_DOUBLE_EQ(cut.rx, c.at.source.w / c.at.placement.w);
    for (int j = 0; j < c.height; ++j) {
      for (int i = 0; i < c.width; ++i) {
        const std::uint8_t kept = c.shape[static_cast<std::size_t>(j * c.width + i)];
        const int bx = c.left + i, by = c.top + j;
        // The pictures are opaque: what shows takes the shape's coverage as its alpha.
        Rgba want = kept > 0 && bx >= c.framedFrom
                        ? c.picture.atOrClear(bx - c.pictureX, by - c.pictureY)
                        : Rgba{};
        if (want.a > 0) want.a = kept;
        EXPECT_EQ(cut.out.at(i, j), want) << "texel " << i << "," << j;
      }
    }
  }
}

}  // namespace
}  // namespace quindle::platform
