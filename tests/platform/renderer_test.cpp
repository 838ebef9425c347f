#include "platform/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/host.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

using testing::TempAssets;

constexpr Rgba red{220, 30, 30, 255};
constexpr Rgba green{30, 200, 60, 255};
constexpr Rgba blue{40, 60, 230, 255};

bool near(Rgba a, Rgba b, int tolerance = 3) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
         std::abs(a.b - b.b) <= tolerance;
}

::testing::AssertionResult pixelIs(const PixelImage& shot, int x, int y, Rgba want) {
  const Rgba got = shot.at(x, y);
  if (near(got, want)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << "pixel " << x << "," << y << " is " << int(got.r) << "," << int(got.g) << ","
         << int(got.b) << " not " << int(want.r) << "," << int(want.g) << "," << int(want.b);
}

bool samePixels(const PixelImage& a, const PixelImage& b) {
  return a.width() == b.width() && a.height() == b.height() &&
         std::equal(a.data(), a.data() + static_cast<std::ptrdiff_t>(a.width()) * a.height(),
                    b.data());
}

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
      auto texture = rt.renderer().makeTexture(PixelImage(4, 4, red));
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

TEST(Renderer, AMissingOrBrokenImageIsNamedOnceAndDrawsNothing) {
  TempAssets assets;
  assets.writeBytes("broken.png", "not a png at all");
  HeadlessHost host({.assetRoot = assets.root()});
  Runtime& rt = host.runtime();
  ::testing::internal::CaptureStderr();
  auto missing = rt.newImage("nothere.png", 100, 100);
  rt.newImage("nothere.png", 100, 100);
  auto broken = rt.newImage("broken.png", 100, 100);
  host.frames(2);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("nothere.png"), std::string::npos) << err;
  EXPECT_EQ(err.find("nothere.png"), err.rfind("nothere.png")) << err;
  EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
  // A file that is there but cannot be decoded is not reported as missing.
  EXPECT_NE(err.find("nothere.png not found"), std::string::npos) << err;
  EXPECT_NE(err.find("broken.png cannot be read"), std::string::npos) << err;
  EXPECT_FALSE(missing->frame().texture);
  EXPECT_DOUBLE_EQ(missing->width(), 100);
  EXPECT_TRUE(pixelIs(host.screenshot(), 240, 160, {0, 0, 0, 255}));
  EXPECT_FALSE(rt.applyMask(*broken, "nothere.png", 0, 0));
}

TEST(Renderer, ImagesByNamePickTheirTwinByScaleAndFallBackToTheNextLower) {
  TempAssets assets;
  assets.write("pic.png", testing::solid(10, 10, red));
  assets.write("pic@2x.png", testing::solid(20, 20, green));
  struct Case {
    int width, height;
    Rgba colour;
    int texels;
  };
  const Case cases[] = {{480, 320, red, 10},
                        {720, 480, green, 20},
                        {1024, 768, green, 20},
                        {1440, 960, green, 20},
                        {700, 480, red, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height);
    HeadlessHost host({.width = c.width, .height = c.height, .assetRoot = assets.root()});
    auto image = host.runtime().newImage("pic.png", 40, 40);
    image->setPosition(240, 160);
    ASSERT_TRUE(image->frame().texture);
    EXPECT_EQ(image->frame().texture->width(), c.texels);
    // Drawn at its content size whichever twin it is.
    const Letterbox box = letterboxFor(c.width, c.height);
    const PixelImage shot = host.screenshot();
    auto px = [&](double cx, double cy) {
      return shot.at(static_cast<int>(box.offsetX + cx * box.scale),
                     static_cast<int>(box.offsetY + cy * box.scale));
    };
    EXPECT_TRUE(near(px(240, 160), c.colour));
    EXPECT_TRUE(near(px(221, 141), c.colour));
    EXPECT_TRUE(near(px(218, 160), {0, 0, 0, 255}));
  }
}

TEST(Renderer, ATextureIsMadeOncePerFileWhileInUse) {
  TempAssets assets;
  assets.write("pic.png", testing::solid(4, 4, red));
  HeadlessHost host({.assetRoot = assets.root()});
  auto a = host.runtime().newImage("pic.png", 10, 10);
  auto b = host.runtime().newImage("pic.png", 20, 20);
  EXPECT_EQ(a->frame().texture, b->frame().texture);
}

TEST(Renderer, APictureLoadedAgainLaterComesFromTheCacheWithinItsBound) {
  TempAssets assets;
  assets.write("board.png", testing::solid(4, 4, red));
  assets.write("frame.png", testing::solid(4, 4, green));
  HeadlessHost host({.assetRoot = assets.root()});
  Runtime& rt = host.runtime();
  Renderer& renderer = rt.renderer();
  // Room for one 4 x 4 picture: 64 bytes.
  renderer.setFileCacheBytes(64);
  // Each shown, then gone with its visit.
  auto shownAndGone = [&](const char* file) {
    auto image = rt.newImage(file, 10, 10);
    std::weak_ptr<Texture> texture = image->frame().texture;
    image->removeSelf();
    return texture;
  };
  std::weak_ptr<Texture> board = shownAndGone("board.png");
  host.frames(1);
  // Nothing uses it now, and the file is gone: only the cache can give it.
  std::filesystem::remove(assets.root() + "/board.png");
  ASSERT_FALSE(board.expired());
  EXPECT_EQ(shownAndGone("board.png").lock(), board.lock());
  EXPECT_EQ(renderer.fileCacheUsed(), 64u);

  // A second picture pushes the oldest out.
  shownAndGone("frame.png");
  EXPECT_EQ(renderer.fileCacheUsed(), 64u);
  EXPECT_TRUE(board.expired());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(rt.newImage("board.png", 10, 10)->frame().texture, nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("board.png"), std::string::npos);
  renderer.setFileCacheBytes(0);
  EXPECT_EQ(renderer.fileCacheUsed(), 0u);
}

TEST(Renderer, AFrameReachingPastTheTextureKeepsItsSizeAndDrawsOnlyWhatExists) {
  HeadlessHost host;
  Runtime& rt = host.runtime();
  auto texture = rt.renderer().makeTexture(testing::solid(100, 50, blue));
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
    auto image = rt.newImage(rt.renderer().makeTexture(halves), {0, 0, 40, 20}, 40, 20);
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

TEST(Renderer, AMaskSitsOnTheImageCentrePlusItsOffsetWhateverTheAnchor) {
  TempAssets assets;
  assets.write("round.png", testing::disc(40));
  assets.write("round@2x.png", testing::disc(80));
  for (const int width : {480, 960}) {
    SCOPED_TRACE(width);
    HeadlessHost host({.width = width, .height = width * 2 / 3, .assetRoot = assets.root()});
    Runtime& rt = host.runtime();
    auto texture = rt.renderer().makeTexture(testing::solid(100, 100, green));
    auto image = rt.newImage(texture, {0, 0, 100, 100}, 100, 100);
    image->setAnchor(0, 0);
    image->setPosition(100, 100);
    ASSERT_TRUE(rt.applyMask(*image, "round.png", 20, -10));
    // The disc of radius 20 is centred on (150 + 20, 150 - 10) = (170, 140).
    EXPECT_FALSE(objectsAt(rt.stage(), {170, 140}).empty());
    EXPECT_FALSE(objectsAt(rt.stage(), {188, 140}).empty());
    EXPECT_TRUE(objectsAt(rt.stage(), {150, 150}).empty());
    EXPECT_TRUE(objectsAt(rt.stage(), {170, 162}).empty());
    const double s = width / 480.0;
    const PixelImage shot = host.screenshot();
    EXPECT_TRUE(pixelIs(shot, static_cast<int>(170 * s), static_cast<int>(140 * s), green));
    EXPECT_TRUE(
        pixelIs(shot, static_cast<int>(150 * s), static_cast<int>(150 * s), {0, 0, 0, 255}));
  }
}

TEST(Renderer, AMaskWithItsOwnResolutionCoversOneTexelPerUnscaledUnit) {
  TempAssets assets;
  assets.write("piece@2x.png", testing::disc(40));
  HeadlessHost host({.assetRoot = assets.root()});
  Runtime& rt = host.runtime();
  // An image from a double-size sheet: 40 unscaled units, shown at half scale.
  auto texture = rt.renderer().makeTexture(testing::solid(40, 40, red));
  auto image = rt.newImage(texture, {0, 0, 40, 40}, 40, 40);
  image->setScale(0.5);
  image->setPosition(100, 100);
  ASSERT_TRUE(rt.applyMask(*image, "piece@2x.png", 0, 0, 1.0));
  EXPECT_FALSE(objectsAt(rt.stage(), {100, 109}).empty());
  EXPECT_TRUE(objectsAt(rt.stage(), {100 + 9, 100 + 9}).empty());
}

// Masks applied together, read and cut on worker threads, give each image exactly what applying
// them one at a time gives: the same texels, the same shape for touches, the same placement;
// one whose mask cannot be read is left as it was, and the rest are still cut.
TEST(Renderer, MasksAppliedTogetherCutEachImageAsOneAtATimeDoes) {
  TempAssets assets;
  PixelImage picture(120, 80);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 120; ++x) {
      picture.set(x, y,
                  {static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(3 * y), 90, 255});
    }
  }
  assets.write("round.png", testing::disc(30));
  assets.write("round@2x.png", testing::disc(60));
  PixelImage ring = testing::disc(24);
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      if (std::hypot(x + 0.5 - 12, y + 0.5 - 12) < 6) ring.set(x, y, {});
    }
  }
  assets.write("ring.png", ring);
  struct Piece {
    double x, y, offsetX, offsetY;
    const char* mask;
    std::optional<double> pixelsPerUnit;
  };
  const Piece pieces[] = {{0, 0, 0, 0, "round.png", std::nullopt},
                          {40, 10, 3.5, -2, "ring.png", std::nullopt},
                          {60, 30, -4, 6, "round@2x.png", 2.0},
                          {20, 40, 0, 0, "nothere.png", std::nullopt},
                          {80, 40, 1, 1, "round.png", 1.0}};
  auto cut = [&](bool together) {
    HeadlessHost host({.assetRoot = assets.root()});
    Runtime& rt = host.runtime();
    auto texture = rt.renderer().makeTexture(picture);
    std::vector<std::shared_ptr<Image>> images;
    std::vector<Renderer::MaskRequest> requests;
    std::vector<bool> applied;
    ::testing::internal::CaptureStderr();
    for (const Piece& p : pieces) {
      images.push_back(rt.newImage(texture, {p.x, p.y, 40, 40}, 40, 40));
      requests.push_back({images.back().get(), p.mask, p.offsetX, p.offsetY, p.pixelsPerUnit});
      if (!together) {
        applied.push_back(
            rt.applyMask(*images.back(), p.mask, p.offsetX, p.offsetY, p.pixelsPerUnit));
      }
    }
    if (together) applied = rt.applyMasks(requests);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nothere.png"), std::string::npos) << err;
    for (std::size_t i = 0; i < images.size(); ++i) images[i]->setPosition(50 + 90.0 * i, 160);
    host.frames(1);
    struct Result {
      std::vector<bool> applied;
      PixelImage shot;
      std::vector<ImageFrame> frames;
      std::vector<std::vector<bool>> touched;
    } out{applied, host.screenshot(), {}, {}};
    for (const auto& image : images) {
      out.frames.push_back(image->frame());
      std::vector<bool> touched;
      for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) touched.push_back(image->hitsLocal({x + 0.5, y + 0.5}));
      }
      out.touched.push_back(touched);
    }
    return out;
  };
  const auto alone = cut(false), together = cut(true);
  EXPECT_EQ(together.applied, (std::vector<bool>{true, true, true, false, true}));
  EXPECT_EQ(alone.applied, together.applied);
  for (std::size_t i = 0; i < std::size(pieces); ++i) {
    SCOPED_TRACE(pieces[i].mask);
    const ImageFrame &a = alone.frames[i], &b = together.frames[i];
    EXPECT_EQ(a.placement.x, b.placement.x);
    EXPECT_EQ(a.placement.y, b.placement.y);
    EXPECT_EQ(a.placement.w, b.placement.w);
    EXPECT_EQ(a.placement.h, b.placement.h);
    EXPECT_EQ(a.source.w, b.source.w);
    EXPECT_EQ(alone.touched[i], together.touched[i]);
  }
  EXPECT_EQ(together.frames[3].source.x, pieces[3].x) << "left as it was";
  EXPECT_TRUE(samePixels(alone.shot, together.shot));
}

// Files decoded ahead on worker threads give the very pictures a plain load gives, by the
// suffix rule or as named; a broken file is still named once, when it is loaded; a file
// preloaded twice, or loaded before its preload is taken, is read once and nothing goes wrong.
TEST(Renderer, PreloadedPicturesAreThoseAPlainLoadGives) {
  TempAssets assets;
  PixelImage stripes(64, 48);
  for (int y = 0; y < 48; ++y) {
    for (int x = 0; x < 64; ++x) {
      stripes.set(x, y,
                  {static_cast<std::uint8_t>(x * 4), static_cast<std::uint8_t>(y * 5),
                   static_cast<std::uint8_t>((x + y) % 2 ? 255 : 0),
                   static_cast<std::uint8_t>(x < 8 ? 0 : 200 + y)});
    }
  }
  assets.write("stripes.png", stripes);
  assets.write("stripes@2x.png", testing::solid(128, 96, blue));
  assets.write("plain.png", testing::solid(20, 20, green));
  assets.writeBytes("broken.png", "not a png at all");
  auto load = [&](bool preload) {
    HeadlessHost host({.width = 960, .height = 640, .assetRoot = assets.root()});
    Runtime& rt = host.runtime();
    ::testing::internal::CaptureStderr();
    if (preload) {
      rt.preload({"stripes.png", "broken.png", "nothere.png", "stripes.png"});
      rt.preload({"stripes.png"}, true);
      rt.preload({"plain.png"});
    }
    auto twin = rt.newImage("stripes.png", 64, 48);
    auto exact = rt.renderer().loadExactTexture("stripes.png");
    auto plain = rt.newImage("plain.png", 20, 20);
    auto broken = rt.newImage("broken.png", 20, 20);
    host.frames(1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
    EXPECT_FALSE(broken->frame().texture);
    EXPECT_TRUE(twin->frame().texture && exact && plain->frame().texture);
    const Texture& t = *exact;
    return std::tuple(*rt.renderer().pixelsOf(*twin->frame().texture), *rt.renderer().pixelsOf(t),
                      t.opaque(), t.visible().x0, t.visible().x1, host.screenshot(), err);
  };
  const auto plainly = load(false), ahead = load(true);
  EXPECT_TRUE(samePixels(std::get<0>(plainly), std::get<0>(ahead))) << "the \"@2x\" twin";
  EXPECT_TRUE(samePixels(std::get<1>(plainly), std::get<1>(ahead))) << "the file as named";
  EXPECT_EQ(std::get<2>(plainly), std::get<2>(ahead));
  EXPECT_FALSE(std::get<2>(ahead));
  EXPECT_EQ(std::get<3>(ahead), 8) << "the clear columns lie outside the visible block";
  EXPECT_EQ(std::get<4>(plainly), std::get<4>(ahead));
  EXPECT_TRUE(samePixels(std::get<5>(plainly), std::get<5>(ahead)));
  EXPECT_EQ(std::get<6>(plainly), std::get<6>(ahead)) << "the same messages, once each";
}

// A picture preloaded and left waiting becomes a texture in the frames before its load: the load
// then decodes nothing on this thread, and the picture draws and is cut by a mask exactly as a
// plain load's.
TEST(Renderer, APictureMadeATextureAheadDrawsAndCutsAsAPlainLoad) {
  TempAssets assets;
  PixelImage picture(96, 64);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 96; ++x) {
      picture.set(x, y,
                  {static_cast<std::uint8_t>(x * 2), static_cast<std::uint8_t>(y * 3),
                   static_cast<std::uint8_t>((x / 4 + y / 4) % 2 ? 230 : 20),
                   static_cast<std::uint8_t>(y < 4 ? 0 : 255)});
    }
  }
  assets.write("picture@2x.png", picture);
  assets.write("round@2x.png", testing::disc(40));
  auto run = [&](bool ahead) {
    HeadlessHost host({.width = 960, .height = 640, .assetRoot = assets.root()});
    Runtime& rt = host.runtime();
    if (ahead) {
      rt.preload({"picture.png"});
      rt.preload({"round.png"}, false, false);
      // The workers decode on their own time; the frames go on until the texture is made.
      for (int i = 0; i < 100000 && rt.renderer().texturesMadeAhead() == 0; ++i) {
        host.frames(1);
        std::this_thread::yield();
      }
      EXPECT_EQ(rt.renderer().texturesMadeAhead(), 1u) << "the mask is only read";
    }
    auto whole = rt.newImage("picture.png", 48, 32);
    whole->setPosition(100, 100);
    auto cut = rt.newImage("picture.png", 48, 32);
    cut->setPosition(300, 150);
    EXPECT_TRUE(rt.applyMask(*cut, "round.png", 4, -2));
    host.frames(1);
    // A plain load decodes the picture here; the mask is read on the workers either way.
    EXPECT_EQ(rt.renderer().filesDecodedHere(), ahead ? 0u : 1u);
    return std::tuple(*rt.renderer().pixelsOf(*whole->frame().texture),
                      whole->frame().texture->opaque(), host.screenshot());
  };
  const auto plainly = run(false), ahead = run(true);
  EXPECT_TRUE(samePixels(std::get<0>(plainly), std::get<0>(ahead)));
  EXPECT_EQ(std::get<1>(plainly), std::get<1>(ahead));
  EXPECT_FALSE(std::get<1>(ahead));
  EXPECT_TRUE(samePixels(std::get<2>(plainly), std::get<2>(ahead)));
}

// The files of one preload become textures one by one as each is decoded, while the slower
// ones are still decoding; a load takes each exactly once, whether it was made ahead, waits for
// its decode, or comes from a half-taken preload, and never decodes it again here.
TEST(Renderer, APreloadsFilesBecomeTexturesAsEachDecodes) {
  TempAssets assets;
  PixelImage small(32, 32, {200, 40, 10, 255});
  // Noise, so that it takes its workers a while to decode.
  PixelImage big(1024, 1024);
  std::uint32_t seed = 7;
  for (int y = 0; y < big.height(); ++y) {
    for (int x = 0; x < big.width(); ++x) {
      seed = seed * 1664525u + 1013904223u;
      big.set(x, y,
              {static_cast<std::uint8_t>(seed >> 24), static_cast<std::uint8_t>(seed >> 16),
               static_cast<std::uint8_t>(seed >> 8), 255});
    }
  }
  assets.write("big@2x.png", big);
  assets.write("small@2x.png", small);
  for (const std::size_t aheadWanted : {0u, 1u, 2u}) {
    SCOPED_TRACE(aheadWanted);
    HeadlessHost host({.width = 960, .height = 640, .assetRoot = assets.root()});
    Runtime& rt = host.runtime();
    rt.preload({"big.png", "small.png"});
    for (int i = 0; i < 100000 && rt.renderer().texturesMadeAhead() < aheadWanted; ++i) {
      host.frames(1);
      std::this_thread::yield();
    }
    auto a = rt.newImage("big.png", 512, 512);
    auto b = rt.newImage("small.png", 16, 16);
    auto again = rt.newImage("small.png", 16, 16);
    host.frames(1);
    EXPECT_EQ(rt.renderer().filesDecodedHere(), 0u);
    ASSERT_TRUE(a->frame().texture && b->frame().texture);
    EXPECT_EQ(b->frame().texture, again->frame().texture);
    EXPECT_TRUE(samePixels(*rt.renderer().pixelsOf(*a->frame().texture), big));
    EXPECT_TRUE(samePixels(*rt.renderer().pixelsOf(*b->frame().texture), small));
  }
}

// A small scene drawn by the software renderer, against a reference checked by eye.
// QUINDLE_UPDATE_GOLDEN=1 rewrites the reference.
TEST(Renderer, ATrimmedPieceHitTestsExactlyAsTheWholeBoxOnEveryPointOfIt) {
  TempAssets assets;
  // A hole, so the shape is not one plain blob.
  auto ringOf = [](int size) {
    PixelImage image = testing::disc(size);
    for (int y = size * 3 / 8; y < size * 5 / 8; ++y) {
      for (int x = size * 3 / 8; x < size * 5 / 8; ++x) image.set(x, y, {});
    }
    return image;
  };
  const PixelImage ring = ringOf(40), ring2 = ringOf(80);
  assets.write("ring.png", ring);
  assets.write("ring@2x.png", ring2);
  for (const int k : {1, 2}) {
    SCOPED_TRACE(k);
    HeadlessHost host({.width = 480 * k, .height = 320 * k, .assetRoot = assets.root()});
    Runtime& rt = host.runtime();
    auto texture = rt.renderer().makeTexture(testing::solid(100 * k, 100 * k, green));
    auto piece = rt.newImage(texture, {0, 0, 100.0 * k, 100.0 * k}, 100, 100);
    piece->setAnchor(0.25, 0.75);
    piece->setPosition(200, 150);
    ASSERT_TRUE(rt.applyMask(*piece, "ring.png", 13, -7));

    // Trimmed to the ring's bounds; the box and anchor stay.
    const ImageFrame& frame = piece->frame();
    EXPECT_LE(frame.texture->width(), 40 * k);
    EXPECT_LE(frame.texture->height(), 40 * k);
    EXPECT_DOUBLE_EQ(piece->width(), 100);
    EXPECT_DOUBLE_EQ(piece->anchorX(), 0.25);
    EXPECT_GT(frame.placement.x, 0);

    // The whole box at the picture's resolution, with the ring where the mask puts it.
    const PixelImage& mask = k == 1 ? ring : ring2;
    const int shift = 20 * k - (50 + 13) * k, shiftY = 20 * k - (50 - 7) * k;
    std::vector<std::uint8_t> shape(static_cast<std::size_t>(100 * k * 100 * k));
    for (int j = 0; j < 100 * k; ++j) {
      for (int i = 0; i < 100 * k; ++i) {
        const Rgba c = mask.atOrClear(i + shift, j + shiftY);
        const double cover = c.a / 255.0 * (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0;
        shape[static_cast<std::size_t>(j * 100 * k + i)] = channelByte(cover);
      }
    }
    auto wholeTexture = rt.renderer().makeTexture(PixelImage(100 * k, 100 * k));
    wholeTexture->setShape(std::move(shape));
    Image whole(100, 100);
    whole.setAnchor(0.25, 0.75);
    whole.setTexture(wholeTexture);

    int hits = 0, points = 0;
    for (double y = -75; y <= 25; y += 0.25 / k) {
      for (double x = -25; x <= 75; x += 0.25 / k) {
        const bool trimmed = piece->hitsLocal({x, y});
        ASSERT_EQ(trimmed, whole.hitsLocal({x, y})) << x << "," << y;
        hits += trimmed;
        ++points;
      }
    }
    EXPECT_GT(hits, 0);
    EXPECT_LT(hits, points / 4);
    // And it draws where it hits: the ring, not its hole.
    const PixelImage shot = host.screenshot();
    const double cx = 200 - 25 + 50 + 13, cy = 150 - 75 + 50 - 7;
    EXPECT_TRUE(pixelIs(shot, static_cast<int>((cx + 14) * k), static_cast<int>(cy * k), green));
    EXPECT_TRUE(pixelIs(shot, static_cast<int>(cx * k), static_cast<int>(cy * k), {0, 0, 0, 255}));
  }
}

TEST(Renderer, GoldenScene) {
  TempAssets assets;
  assets.write("round.png", testing::disc(64));
  HeadlessHost host({.assetRoot = assets.root()});
  Runtime& rt = host.runtime();
  auto& renderer = rt.renderer();
  PixelImage sky(48, 32, {130, 200, 250, 255});
  sky.fillCircle(10, 24, 14, {90, 190, 80, 255});
  auto back = rt.newImage(renderer.makeTexture(sky), {0, 0, 48, 32}, 693, 360);
  back->setAnchor(0, 0);
  back->setPosition(-106.5, -20);

  PixelImage arrow(40, 20);
  arrow.fillPolygon({{0, 5}, {25, 5}, {25, 0}, {40, 10}, {25, 20}, {25, 15}, {0, 15}},
                    {255, 255, 255, 255});
  auto arrowTexture = renderer.makeTexture(arrow);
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
  auto piece = rt.newImage(renderer.makeTexture(stripes), {0, 0, 64, 64}, 64, 64);
  piece->setAnchor(0.25, 0.75);
  piece->setPosition(330, 200);
  piece->setRotation(-20);
  ASSERT_TRUE(rt.applyMask(*piece, "round.png", 0, 0));
  auto ghost = rt.newImage(renderer.makeTexture(testing::solid(8, 8, {255, 255, 255, 255})),
                           {0, 0, 8, 8}, 120, 40);
  ghost->setPosition(380, 60);
  ghost->setAlpha(0.5);
  host.frames(1);
  const PixelImage shot = host.screenshot();

  EXPECT_TRUE(testing::matchesGolden(shot, "scene.png"));
}

}  // namespace
}  // namespace quindle::platform
