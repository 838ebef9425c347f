#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/draw/imagesheet.h"
#include "platform/host/host.h"
#include "platform/tree/sprite.h"
#include "sheets/sheettable.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

constexpr Rgba red{255, 0, 0, 255};
constexpr Rgba blue{0, 0, 255, 255};
constexpr Rgba green{0, 255, 0, 255};

struct Box {
  int left = 0, top = 0, right = 0, bottom = 0;  // inclusive pixels
  friend bool operator==(const Box&, const Box&) = default;
};

std::ostream& operator<<(std::ostream& out, const Box& b) {
  return out << '(' << b.left << ',' << b.top << ")-(" << b.right << ',' << b.bottom << ')';
}

// The pixels of the screenshot close to a colour, as the box around them.
std::optional<Box> boxOf(const PixelImage& shot, Rgba colour) {
  std::optional<Box> box;
  for (int y = 0; y < shot.height(); ++y) {
    for (int x = 0; x < shot.width(); ++x) {
      const Rgba c = shot.at(x, y);
      if (std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) > 24) {
        continue;
      }
      if (!box) box = Box{x, y, x, y};
      box->left = std::min(box->left, x);
      box->top = std::min(box->top, y);
      box->right = std::max(box->right, x);
      box->bottom = std::max(box->bottom, y);
    }
  }
  return box;
}

const sheets::Sheet& table(const char* name) {
  const sheets::SheetTable* t = sheets::findSheetTable(name);
  EXPECT_NE(t, nullptr) << name;
  static const sheets::Sheet none;
  return t ? t->getSheet() : none;
}

// A picture of a sheet at `factor` times its content size: `outside` everywhere but the
// rectangle of one frame, which is `inside`.
PixelImage sheetPicture(const sheets::Sheet& sheet, int frame, int factor, Rgba outside,
                        Rgba inside) {
  PixelImage image(sheet.contentWidth * factor, sheet.contentHeight * factor, outside);
  const sheets::Frame& f = sheet.frames[static_cast<std::size_t>(frame - 1)];
  image.fillRect(f.x * factor, f.y * factor, f.width * factor, f.height * factor, inside);
  return image;
}

TEST(ImageSheetTest, TrimmedFramesSpanTheirSourceBoxWithTheRectangleAtItsPlace) {
  struct Case {
    const char* table;
    int frame;
    double boxW, boxH;
    Point rectangleTopLeft;  // about the sprite's position at scale 1
    double rectW, rectH;
  };
  const Case cases[] = {
      {"brimselsprites.bunny1", 7, 225, 300, {-91.5, -138}, 187, 272},          // bunny without
      {"brimselsprites.chick3", 2, 225, 265, {-34.5, -41.5}, 71, 13},           // chick 3 eyes
      {"brimselsprites.chick2", 6, 225, 300, {52 - 112.5, 104 - 150}, 17, 16},  // chick 2 eye
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + " frame " + std::to_string(c.frame));
    const ImageSheet sheet(TextureRef{}, table(c.table));
    EXPECT_DOUBLE_EQ(sheet.boxWidth(c.frame), c.boxW);
    EXPECT_DOUBLE_EQ(sheet.boxHeight(c.frame), c.boxH);
    const ImageFrame frame = sheet.imageFrame(c.frame);
    EXPECT_DOUBLE_EQ(frame.placement.x - c.boxW / 2, c.rectangleTopLeft.x);
    EXPECT_DOUBLE_EQ(frame.placement.y - c.boxH / 2, c.rectangleTopLeft.y);
    EXPECT_DOUBLE_EQ(frame.placement.w, c.rectW);
    EXPECT_DOUBLE_EQ(frame.placement.h, c.rectH);
  }
}

// The character is drawn at its place from the base picture at 480 x 320 and from the "@2x"
// twin, read with the base rectangles, at 960 x 640.
TEST(ImageSheetTest, ASpriteOfATrimmedFrameLandsWhereItsBoxSaysAtEveryResolution) {
  const sheets::Sheet& bunny = table("brimselsprites.bunny1");
  testing::TempAssets assets;
  assets.write("bunny.png", sheetPicture(bunny, 7, 1, green, red));
  assets.write("bunny@2x.png", sheetPicture(bunny, 7, 2, blue, red));

  for (const int factor : {1, 2}) {
    SCOPED_TRACE(factor);
    HeadlessHost host({.width = 480 * factor, .height = 320 * factor, .assetRoot = assets.root()});
    Runtime& rt = host.runtime();
    auto sheet = ImageSheet::load(rt, "bunny.png", bunny);
    auto body = newSprite(rt, sheet, {{.name = "body", .frames = {7}}});
    body->setPosition(240.5, 160);
    EXPECT_DOUBLE_EQ(body->width(), 225);
    EXPECT_DOUBLE_EQ(body->height(), 300);
    host.frames(1);
    const PixelImage shot = host.screenshot();
    // "bunny without" spans (149, 22) to (336, 294) in content units.
    EXPECT_EQ(boxOf(shot, red),
              (Box{149 * factor, 22 * factor, 336 * factor - 1, 294 * factor - 1}));
    EXPECT_FALSE(boxOf(shot, factor == 1 ? green : blue)) << "drew beyond the frame";
  }
}

// The bottom row of the 20-piece cut reaches 40 units below the picture.
TEST(ImageSheetTest, AFramePastThePictureEdgeKeepsItsSizeAndIsClearBeyondIt) {
  struct Case {
    const char* table;
    int factor;
  };
  for (const Case c : {Case{"20piece", 1}, Case{"20piece2x", 2}}) {
    SCOPED_TRACE(c.table);
    testing::TempAssets assets;
    assets.write("picture.png", PixelImage(385 * c.factor, 320 * c.factor, red));
    HeadlessHost host({.assetRoot = assets.root()});
    Runtime& rt = host.runtime();
    auto sheet = ImageSheet::loadExact(rt, "picture.png", table(c.table));
    auto piece = newImageFromSheet(rt, sheet, 16);
    EXPECT_DOUBLE_EQ(piece->width(), 120.0 * c.factor);
    EXPECT_DOUBLE_EQ(piece->height(), 160.0 * c.factor);
    piece->setAnchor(0, 0);
    piece->setScale(1.0 / c.factor);
    piece->setPosition(100, 50);
    host.frames(1);
    EXPECT_EQ(boxOf(host.screenshot(), red), (Box{100, 50, 219, 169}));
  }
}

}  // namespace
}  // namespace quindle::platform
