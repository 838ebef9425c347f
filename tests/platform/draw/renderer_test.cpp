#include "platform/draw/renderer.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/host/host.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

using namespace testing;

// Whatever the window's shape, nothing lands beyond the 693 x 360 area of the full-screen
// pictures: an image far wider and taller than the screen shows only inside it, in either way
// of drawing and whether the frame is drawn whole or from the last one.
TEST(Renderer, NothingIsDrawnBeyondTheFullScreenPictures) {
  const struct {
    int width, height;
    // The last pixels of the area and the first beyond it, on one axis; 0 for none.
    int lastInside, firstBeyond;
    bool across;  // the bars at the sides, else above and below
  } screens[] = {
      // 1.5 pixels a unit from x = 280: the pictures from 120.25 to 1159.75.
      {1280, 480, 121, 119, true},
      {1280, 480, 1158, 1160, true},
      // One pixel a unit from y = 160: the pictures from 140 to 500.
      {480, 640, 141, 139, false},
      {480, 640, 498, 500, false},
  };
  for (const auto& screen : screens) {
    for (const auto mode : {Renderer::DrawMode::naive, Renderer::DrawMode::saving}) {
      HeadlessHost host({.width = screen.width, .height = screen.height});
      Runtime& rt = host.runtime();
      rt.renderer().setDrawMode(mode);
      auto texture = rt.renderer().textures().makeTexture(PixelImage(4, 4, red));
      auto wide = rt.newImage(texture, {0, 0, 4, 4}, 2000, 2000);
      wide->setPosition(240, 160);
      for (int frame = 0; frame < 2; ++frame) {
        // A change each frame, so the second is drawn from the first.
        wide->setX(240 + frame);
        host.frames(1);
        const PixelImage shot = rt.renderer().readPixels();
        const int middle = screen.across ? screen.height / 2 : screen.width / 2;
        auto at = [&](int along) {
          return screen.across ? shot.at(along, middle) : shot.at(middle, along);
        };
        const std::string what = std::to_string(screen.width) + "x" +
                                 std::to_string(screen.height) + " frame " + std::to_string(frame) +
                                 (mode == Renderer::DrawMode::naive ? " naive" : " saving");
        EXPECT_TRUE(near(at(screen.lastInside), red)) << what << " at " << screen.lastInside;
        EXPECT_TRUE(near(at(screen.firstBeyond), Rgba{0, 0, 0, 255}))
            << what << " at " << screen.firstBeyond;
      }
    }
  }
}

TEST(Renderer, AFrameReachingPastTheTextureKeepsItsSizeAndDrawsOnlyWhatExists) {
  HeadlessHost host;
  Runtime& rt = host.runtime();
  auto texture = rt.renderer().textures().makeTexture(testing::solid(100, 50, blue));
  // The lower half of the frame lies below the texture.
  auto image = rt.newImage(texture, {0, 0, 100, 100}, 100, 100);
  image->setAnchor(0, 0);
  image->setPosition(10, 10);
  EXPECT_DOUBLE_EQ(image->height(), 100);
  const PixelImage shot = host.screenshot();
  EXPECT_TRUE(pixelIs(shot, 50, 30, blue));
  EXPECT_TRUE(pixelIs(shot, 50, 58, blue));
  EXPECT_TRUE(pixelIs(shot, 50, 62, {0, 0, 0, 255}));
  EXPECT_FALSE(objectsAt(rt.stage(), {50, 100}).empty());
}

// SDL's software renderer once drew a quarter-turned quad as a plain copy, turn lost.
TEST(Renderer, QuarterTurnsTurnTheImage) {
  struct Case {
    double degrees;
    int redX, redY, blueX, blueY;  // a point of each half on screen
  };
  // Red on the left half, blue on the right; 40 x 20 units centred at (100, 100).
  const Case cases[] = {{0, 85, 100, 115, 100},
                        {90, 100, 85, 100, 115},
                        {180, 115, 100, 85, 100},
                        {270, 100, 115, 100, 85}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    HeadlessHost host;
    Runtime& rt = host.runtime();
    PixelImage halves(40, 20, blue);
    halves.fillRect(0, 0, 20, 20, red);
    auto image = rt.newImage(rt.renderer().textures().makeTexture(halves), {0, 0, 40, 20}, 40, 20);
    image->setPosition(100, 100);
    image->setRotation(c.degrees);
    const PixelImage shot = host.screenshot();
    EXPECT_TRUE(pixelIs(shot, c.redX, c.redY, red));
    EXPECT_TRUE(pixelIs(shot, c.blueX, c.blueY, blue));
    // 40 long along the turned axis, 20 across it.
    const bool upright = c.degrees == 0 || c.degrees == 180;
    EXPECT_EQ(pixelIs(shot, 100, 117, {0, 0, 0, 255}), upright);
    EXPECT_EQ(pixelIs(shot, 117, 100, {0, 0, 0, 255}), !upright);
  }
}

// A small scene drawn by the software renderer, against a reference checked by eye.
// QUINDLE_UPDATE_GOLDEN=1 rewrites the reference.
TEST(Renderer, GoldenScene) {
  TempAssets assets;
  assets.write("round.png", testing::disc(64));
  HeadlessHost host({.assetRoot = assets.root()});
  Runtime& rt = host.runtime();
  auto& renderer = rt.renderer();
  PixelImage sky(48, 32, {130, 200, 250, 255});
  sky.fillCircle(10, 24, 14, {90, 190, 80, 255});
  auto back = rt.newImage(renderer.textures().makeTexture(sky), {0, 0, 48, 32}, 693, 360);
  back->setAnchor(0, 0);
  back->setPosition(-106.5, -20);

  PixelImage arrow(40, 20);
  arrow.fillPolygon({{0, 5}, {25, 5}, {25, 0}, {40, 10}, {25, 20}, {25, 15}, {0, 15}},
                    {255, 255, 255, 255});
  auto arrowTexture = renderer.textures().makeTexture(arrow);
  auto outer = rt.newGroup();
  outer->setPosition(150, 160);
  outer->setScale(2, 1);
  auto inner = rt.newGroup(outer.get());
  inner->setRotation(30);
  for (int i = 0; i < 3; ++i) {
    auto a = rt.newImage(arrowTexture, {0, 0, 40, 20}, 40, 20, inner.get());
    a->setAnchor(0, 0.5);
    a->setPosition(0, -30 + 30 * i);
    a->setTint(i == 0 ? 1 : 0.3, i == 1 ? 1 : 0.3, i == 2 ? 1 : 0.3);
  }
  PixelImage stripes(64, 64, {250, 170, 40, 255});
  for (int y = 0; y < 64; y += 16) stripes.fillRect(0, y, 64, 8, {200, 60, 140, 255});
  auto piece = rt.newImage(renderer.textures().makeTexture(stripes), {0, 0, 64, 64}, 64, 64);
  piece->setAnchor(0.25, 0.75);
  piece->setPosition(330, 200);
  piece->setRotation(-20);
  ASSERT_TRUE(rt.applyMask(*piece, "round.png", 0, 0));
  auto ghost =
      rt.newImage(renderer.textures().makeTexture(testing::solid(8, 8, {255, 255, 255, 255})),
                  {0, 0, 8, 8}, 120, 40);
  ghost->setPosition(380, 60);
  ghost->setAlpha(0.5);
  host.frames(1);
  const PixelImage shot = host.screenshot();

  EXPECT_TRUE(testing::matchesGolden(shot, "scene.png"));
}

}  // namespace
}  // namespace quindle::platform