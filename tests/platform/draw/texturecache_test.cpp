#include "platform/draw/texturecache.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "platform/draw/imagesheet.h"
#include "platform/draw/renderer.h"
#include "platform/host/host.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

using namespace testing;

TEST(TextureCache, AMissingOrBrokenImageIsNamedOnceAndDrawsNothing) {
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

TEST(TextureCache, ImagesByNamePickTheirTwinByScaleAndFallBackToTheNextLower) {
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

TEST(TextureCache, ATextureIsMadeOncePerFileWhileInUse) {
  TempAssets assets;
  assets.write("pic.png", testing::solid(4, 4, red));
  HeadlessHost host({.assetRoot = assets.root()});
  auto a = host.runtime().newImage("pic.png", 10, 10);
  auto b = host.runtime().newImage("pic.png", 20, 20);
  EXPECT_EQ(a->frame().texture, b->frame().texture);
}

TEST(TextureCache, APictureLoadedAgainLaterComesFromTheCacheWithinItsBound) {
  TempAssets assets;
  assets.write("board.png", testing::solid(4, 4, red));
  assets.write("frame.png", testing::solid(4, 4, green));
  HeadlessHost host({.assetRoot = assets.root()});
  Runtime& rt = host.runtime();
  Renderer& renderer = rt.renderer();
  // Room for one 4 x 4 picture: 64 bytes.
  renderer.textures().setFileCacheBytes(64);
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
  EXPECT_EQ(renderer.textures().fileCacheUsed(), 64u);

  // A second picture pushes the oldest out.
  shownAndGone("frame.png");
  EXPECT_EQ(renderer.textures().fileCacheUsed(), 64u);
  EXPECT_TRUE(board.expired());
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(rt.newImage("board.png", 10, 10)->frame().texture, nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("board.png"), std::string::npos);
  renderer.textures().setFileCacheBytes(0);
  EXPECT_EQ(renderer.textures().fileCacheUsed(), 0u);
}

TEST(TextureCache, AMaskSitsOnTheImageCentrePlusItsOffsetWhateverTheAnchor) {
  TempAssets assets;
  assets.write("round.png", testing::disc(40));
  assets.write("round@2x.png", testing::disc(80));
  for (const int width : {480, 960}) {
    SCOPED_TRACE(width);
    HeadlessHost host({.width = width, .height = width * 2 / 3, .assetRoot = assets.root()});
    Runtime& rt = host.runtime();
    auto texture = rt.renderer().textures().makeTexture(testing::solid(100, 100, green));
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

TEST(TextureCache, AMaskWithItsOwnResolutionCoversOneTexelPerUnscaledUnit) {
  TempAssets assets;
  assets.write("piece@2x.png", testing::disc(40));
  HeadlessHost host({.assetRoot = assets.root()});
  Runtime& rt = host.runtime();
  // An image from a double-size sheet: 40 unscaled units, shown at half scale.
  auto texture = rt.renderer().textures().makeTexture(testing::solid(40, 40, red));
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
TEST(TextureCache, MasksAppliedTogetherCutEachImageAsOneAtATimeDoes) {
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
    auto texture = rt.renderer().textures().makeTexture(picture);
    std::vector<std::shared_ptr<Image>> images;
    std::vector<TextureCache::MaskRequest> requests;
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

// Masks of a sheet's frames cut ahead on worker threads, from files kept from before or while
// they are still decoding, give each piece exactly what cutting it when applied gives; a cut
// whose mask cannot be read, or asked for another place than the mask is applied at, is not
// taken, and is cut (or found missing) when applied.
TEST(TextureCache, CutsMadeAheadAreThoseApplyingTheMasksMakes) {
  TempAssets assets;
  // Two texels a unit: a 60 x 40 unit sheet.
  PixelImage sheet(120, 80);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 120; ++x) {
      sheet.set(x, y,
                {static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(3 * y),
                 static_cast<std::uint8_t>((x / 5 + y / 5) % 2 ? 200 : 40), 255});
    }
  }
  assets.write("sheet.png", sheet);
  assets.write("round.png", disc(36));
  PixelImage ring = disc(30);
  for (int y = 10; y < 20; ++y) {
    for (int x = 10; x < 20; ++x) ring.set(x, y, {});
  }
  assets.write("ring.png", ring);
  FrameTable table;
  table.contentWidth = 60;
  table.contentHeight = 40;
  table.frames = {{0, 0, 20, 20},
                  {20, 0, 16, 20, true, 2, 0, 20, 20},
                  {40, 0, 20, 20},
                  {0, 20, 20, 20},
                  {20, 20, 20, 20}};
  struct Piece {
    int frame;
    const char* mask;
    double offsetX, offsetY;
    // Where the mask is applied, when not where it was cut ahead.
    double appliedX, appliedY;
  };
  const Piece pieces[] = {{1, "round.png", 0, 0, 0, 0},
                          {2, "ring.png", 3.5, -2, 3.5, -2},
                          {3, "nothere.png", 0, 0, 0, 0},
                          {4, "round.png", 1, 1, 2, 1},
                          {5, "ring.png", -1.25, 0.5, -1.25, 0.5}};
  enum class Ahead { none, fromBefore, whileDecoding, askedByTheBuild };
  auto cut = [&](Ahead ahead) {
    HeadlessHost host({.width = 960, .height = 640, .assetRoot = assets.root()});
    Runtime& rt = host.runtime();
    TextureCache& textures = rt.renderer().textures();
    ::testing::internal::CaptureStderr();
    std::vector<TextureCache::CutAhead> cuts;
    for (const Piece& p : pieces) cuts.push_back({p.frame, p.mask, p.offsetX, p.offsetY, 2.0});
    if (ahead == Ahead::fromBefore) {
      // A visit before cut them, so the picture and the masks are kept.
      auto earlier = ImageSheet::loadExact(rt, "sheet.png", table);
      for (const Piece& p : pieces) {
        auto image = newImageFromSheet(rt, earlier, p.frame);
        rt.applyMask(*image, p.mask, 0, 0, 2.0);
        image->removeSelf();
      }
      host.frames(1);
      rt.preloadCuts("sheet.png", table, cuts);
      EXPECT_EQ(textures.cutsBegunAhead(), 0u) << "not before the frame ends";
      host.frames(1);
      EXPECT_EQ(textures.cutsBegunAhead(), std::size(pieces)) << "begun with the next frame";
      // And their textures made in the frame after the workers finish, all but the one without
      // a mask; the workers are waited for, as a frame may come before they are done.
      textures.finishCutsAhead();
      host.frames(1);
      EXPECT_EQ(textures.texturesMadeAhead(), std::size(pieces) - 1);
    } else if (ahead == Ahead::askedByTheBuild) {
      rt.preloadCuts("sheet.png", table, cuts);
    } else if (ahead == Ahead::whileDecoding) {
      rt.preload({"sheet.png"}, true);
      rt.preload({"round.png", "ring.png", "nothere.png"}, true, false);
      rt.preloadCuts("sheet.png", table, cuts);
      for (int i = 0; i < 100000 && textures.cutsBegunAhead() == 0; ++i) {
        host.frames(1);
        std::this_thread::yield();
      }
    }
    auto pieceSheet = ImageSheet::loadExact(rt, "sheet.png", table);
    std::vector<std::shared_ptr<Image>> images;
    std::vector<TextureCache::MaskRequest> requests;
    for (const Piece& p : pieces) {
      images.push_back(newImageFromSheet(rt, pieceSheet, p.frame));
      requests.push_back({images.back().get(), p.mask, p.appliedX, p.appliedY, 2.0});
    }
    const std::size_t takenBefore = textures.cutsTakenAhead();
    const std::vector<bool> applied = rt.applyMasks(requests);
    const std::size_t taken = textures.cutsTakenAhead() - takenBefore;
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("nothere.png"), std::string::npos) << err;
    // One texel a pixel, every piece apart.
    for (std::size_t i = 0; i < images.size(); ++i) {
      images[i]->setScale(0.5);
      images[i]->setPosition(40 + 60.0 * static_cast<double>(i), 100);
    }
    host.frames(1);
    struct Result {
      std::vector<bool> applied;
      std::size_t taken;
      PixelImage shot;
      std::vector<ImageFrame> frames;
      std::vector<std::vector<bool>> touched;
    } out{applied, taken, host.screenshot(), {}, {}};
    for (const auto& image : images) {
      out.frames.push_back(image->frame());
      std::vector<bool> touched;
      for (double y = 0; y < 20; y += 0.5) {
        for (double x = 0; x < 20; x += 0.5)
          touched.push_back(image->hitsLocal({x + 0.25, y + 0.25}));
      }
      out.touched.push_back(touched);
    }
    return out;
  };
  const auto plain = cut(Ahead::none);
  EXPECT_EQ(plain.applied, (std::vector<bool>{true, true, false, true, true}));
  EXPECT_EQ(plain.taken, 0u);
  // All but the missing mask and the one applied elsewhere; none when the build that applies
  // them asks for them itself, as it cuts them then anyway.
  const struct {
    Ahead ahead;
    const char* what;
    std::size_t taken;
  } ways[] = {{Ahead::fromBefore, "from before", 3},
              {Ahead::whileDecoding, "while decoding", 3},
              {Ahead::askedByTheBuild, "asked by the build", 0}};
  for (const auto& way : ways) {
    SCOPED_TRACE(way.what);
    const auto made = cut(way.ahead);
    EXPECT_EQ(made.applied, plain.applied);
    EXPECT_EQ(made.taken, way.taken);
    for (std::size_t i = 0; i < std::size(pieces); ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(made.frames[i].placement, plain.frames[i].placement);
      EXPECT_EQ(made.frames[i].source, plain.frames[i].source);
      EXPECT_EQ(made.touched[i], plain.touched[i]);
    }
    EXPECT_TRUE(samePixels(made.shot, plain.shot));
  }
}

// Files decoded ahead on worker threads give the very pictures a plain load gives, by the
// suffix rule or as named; a broken file is still named once, when it is loaded; a file
// preloaded twice, or loaded before its preload is taken, is read once and nothing goes wrong.
TEST(TextureCache, PreloadedPicturesAreThoseAPlainLoadGives) {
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
    auto exact = rt.renderer().textures().loadExactTexture("stripes.png");
    auto plain = rt.newImage("plain.png", 20, 20);
    auto broken = rt.newImage("broken.png", 20, 20);
    host.frames(1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("broken.png"), std::string::npos) << err;
    EXPECT_FALSE(broken->frame().texture);
    EXPECT_TRUE(twin->frame().texture && exact && plain->frame().texture);
    const Texture& t = *exact;
    return std::tuple(*rt.renderer().textures().pixelsOf(*twin->frame().texture),
                      *rt.renderer().textures().pixelsOf(t), t.opaque(), t.visible().x0,
                      t.visible().x1, host.screenshot(), err);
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
TEST(TextureCache, APictureMadeATextureAheadDrawsAndCutsAsAPlainLoad) {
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
      for (int i = 0; i < 100000 && rt.renderer().textures().texturesMadeAhead() == 0; ++i) {
        host.frames(1);
        std::this_thread::yield();
      }
      EXPECT_EQ(rt.renderer().textures().texturesMadeAhead(), 1u) << "the mask is only read";
    }
    auto whole = rt.newImage("picture.png", 48, 32);
    whole->setPosition(100, 100);
    auto cut = rt.newImage("picture.png", 48, 32);
    cut->setPosition(300, 150);
    EXPECT_TRUE(rt.applyMask(*cut, "round.png", 4, -2));
    host.frames(1);
    // A plain load decodes the picture here; the mask is read on the workers either way.
    EXPECT_EQ(rt.renderer().textures().filesDecodedHere(), ahead ? 0u : 1u);
    return std::tuple(*rt.renderer().textures().pixelsOf(*whole->frame().texture),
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
TEST(TextureCache, APreloadsFilesBecomeTexturesAsEachDecodes) {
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
    for (int i = 0; i < 100000 && rt.renderer().textures().texturesMadeAhead() < aheadWanted; ++i) {
      host.frames(1);
      std::this_thread::yield();
    }
    auto a = rt.newImage("big.png", 512, 512);
    auto b = rt.newImage("small.png", 16, 16);
    auto again = rt.newImage("small.png", 16, 16);
    host.frames(1);
    EXPECT_EQ(rt.renderer().textures().filesDecodedHere(), 0u);
    ASSERT_TRUE(a->frame().texture && b->frame().texture);
    EXPECT_EQ(b->frame().texture, again->frame().texture);
    EXPECT_TRUE(samePixels(*rt.renderer().textures().pixelsOf(*a->frame().texture), big));
    EXPECT_TRUE(samePixels(*rt.renderer().textures().pixelsOf(*b->frame().texture), small));
  }
}

TEST(TextureCache, ATrimmedPieceHitTestsExactlyAsTheWholeBoxOnEveryPointOfIt) {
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
    auto texture = rt.renderer().textures().makeTexture(testing::solid(100 * k, 100 * k, green));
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
    auto wholeTexture = rt.renderer().textures().makeTexture(PixelImage(100 * k, 100 * k));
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

// A picture far larger than any of the game's may hold is refused by name before it is decoded,
// loaded at once or preloaded: a real one of 2048 x 2048 where the plain twin is 693 x 360 units
// at most, and a file whose header claims 8192 x 8192 (a small picture's, the size changed).
TEST(TextureCache, APictureFarLargerThanItsTwinMayHoldIsRefusedByName) {
  TempAssets assets;
  assets.write("big.png", PixelImage(2048, 2048, {10, 20, 30, 255}));
  assets.write("small.png", PixelImage(8, 8, {10, 20, 30, 255}));
  std::ifstream file(assets.root() + "/small.png", std::ios::binary);
  std::stringstream bytes;
  bytes << file.rdbuf();
  std::string bomb = bytes.str();
  // IHDR's width and height, then its checksum over the chunk's type and data.
  for (const std::size_t at : {16u, 20u}) bomb.replace(at, 4, std::string("\0\0\x20\0", 4));
  const Uint32 crc = SDL_crc32(0, bomb.data() + 12, 17);
  for (int i = 0; i < 4; ++i) bomb[29 + i] = static_cast<char>(crc >> (24 - 8 * i));
  assets.writeBytes("bomb.png", bomb);
  struct Case {
    const char* file;
    const char* size;
  };
  for (const Case c : {Case{"big.png", "2048x2048"}, Case{"bomb.png", "8192x8192"}}) {
    for (const bool ahead : {false, true}) {
      SCOPED_TRACE(::testing::Message() << c.file << (ahead ? " preloaded" : ""));
      HeadlessHost host({.assetRoot = assets.root()});
      ::testing::internal::CaptureStderr();
      if (ahead) host.runtime().preload({c.file});
      auto image = host.runtime().newImage(c.file, 40, 40);
      host.frames(1);
      const std::string err = ::testing::internal::GetCapturedStderr();
      EXPECT_EQ(image->frame().texture, nullptr);
      EXPECT_NE(err.find(std::string(c.file) + ": " + c.size), std::string::npos) << err;
      EXPECT_NE(host.runtime().newImage("small.png", 4, 4)->frame().texture, nullptr);
    }
  }
}

}  // namespace
}  // namespace quindle::platform
