// The saving drawing against the naive one: two hosts build the same busy frame and move it
// alike, and every screenshot must match within rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw/framedrawer.h"
#include "platform/draw/screenpainter.h"
#include "platform/host/host.h"
#include "platform/sdl.h"
#include "support/screen_compare.h"

namespace quindle::platform {
namespace {

// A headless game drawing one way, and images placed on its stage.
class SceneOnHost {
 public:
  SceneOnHost(int width, int height, Renderer::DrawMode mode)
      : host_({.width = width, .height = height}) {
    host_.runtime().renderer().setDrawMode(mode);
  }
  HeadlessHost& host() { return host_; }

 protected:
  std::shared_ptr<Image> image(TextureRef texture, double w, double h, double x, double y) {
    const double tw = texture->width(), th = texture->height();
    auto made = host_.runtime().newImage(std::move(texture), {0, 0, tw, th}, w, h);
    made->setPosition(x, y);
    return made;
  }
  Renderer& renderer() { return host_.runtime().renderer(); }

 private:
  HeadlessHost host_;
};

PixelImage starPicture() {
  PixelImage star(30, 30);
  star.fillPolygon({{15, 0},
                    {19, 11},
                    {30, 11},
                    {21, 18},
                    {25, 30},
                    {15, 23},
                    {5, 30},
                    {9, 18},
                    {0, 11},
                    {11, 11}},
                   {255, 220, 60, 255});
  return star;
}

// Everything the game draws at its busiest, in one list: an opaque backdrop, the guide picture
// faded, a frame with a hole, pieces (some small), a held piece on top, turning stars that fade,
// glowing particles, and objects that draw nothing (off screen, transparent, hidden under a panel).
class BusyFrame : public SceneOnHost {
 public:
  BusyFrame(int width, int height, Renderer::DrawMode mode) : SceneOnHost(width, height, mode) {
    Renderer& renderer = this->renderer();

    PixelImage backdrop(480, 320, {120, 200, 250, 255});
    backdrop.fillCircle(100, 300, 160, {90, 190, 80, 255});
    image(renderer.textures().makeTexture(backdrop), 480, 320, 240, 160);
    PixelImage guide(480, 320, {250, 120, 60, 255});
    guide.fillCircle(240, 160, 120, {40, 60, 200, 255});
    image(renderer.textures().makeTexture(guide), 480, 320, 240, 160)->setAlpha(0.35);
    PixelImage frame(480, 320, {160, 110, 60, 255});
    for (int y = 40; y < 280; ++y) {
      for (int x = 60; x < 420; ++x) frame.set(x, y, {});
    }
    image(renderer.textures().makeTexture(frame), 480, 320, 240, 160);

    PixelImage piece(100, 100);
    piece.fillCircle(50, 50, 42, {230, 90, 140, 255});
    piece.fillCircle(50, 50, 20, {250, 230, 90, 200});
    auto pieceTexture = renderer.textures().makeTexture(piece);
    for (int i = 0; i < 24; ++i) {
      image(pieceTexture, 50, 50, 90 + (i % 6) * 60, 70 + (i / 6) * 60)
          ->setScale(i % 2 ? 0.4 : 1.0);
    }
    held_ = image(pieceTexture, 50, 50, 100, 150);

    auto starTexture = renderer.textures().makeTexture(starPicture());
    for (int i = 0; i < 60; ++i) {
      auto s = image(starTexture, 16, 16, 10 + (i % 20) * 24, 20 + (i / 20) * 90);
      s->setRotation(i * 7.3);
      stars_.push_back(s);
    }
    PixelImage dot(16, 16);
    dot.fillCircle(8, 8, 7, {255, 240, 200, 255});
    auto dotTexture = renderer.textures().makeTexture(dot);
    auto glowTexture = renderer.textures().makeTexture(dot);
    glowTexture->setAdditive(true);
    for (int i = 0; i < 40; ++i)
      dots_.push_back(image(i % 2 ? glowTexture : dotTexture, 10, 10, 240, 160));

    image(pieceTexture, 50, 50, -200, 100);
    image(pieceTexture, 50, 50, 300, 100)->setAlpha(0);
    image(pieceTexture, 40, 40, 420, 260);
    PixelImage panel(120, 80, {255, 250, 230, 255});
    image(renderer.textures().makeTexture(panel), 120, 80, 420, 260);
  }

  // One frame of play: the held piece follows the finger, stars fall and turn, dots fly and fade.
  void step(int frame) {
    held_->setPosition(100 + frame * 3.7, 150 + std::sin(frame * 0.3) * 40);
    held_->toFront();
    for (std::size_t i = 0; i < stars_.size(); ++i) {
      auto& s = *stars_[i];
      s.setPosition(s.x(), std::fmod(s.y() + 2.3 + static_cast<double>(i % 3), 340.0) - 10);
      s.setRotation(s.rotation() + 3.1 + static_cast<double>(i % 5));
      s.setScale(1 + 0.2 * std::sin(frame * 0.1 + static_cast<double>(i)));
      s.setAlpha(0.5 + 0.5 * std::cos(frame * 0.05 + static_cast<double>(i)));
    }
    for (std::size_t i = 0; i < dots_.size(); ++i) {
      const double a = static_cast<double>(i) * 0.157 + frame * 0.05;
      auto& d = *dots_[i];
      d.setPosition(240 + std::cos(a) * (frame % 60) * 3, 160 + std::sin(a) * (frame % 60) * 2);
      d.setAlpha(1.0 - (frame % 60) / 60.0);
      d.setRotation(frame * 7.0 + static_cast<double>(i));
    }
  }

 private:
  std::shared_ptr<Image> held_;
  std::vector<std::shared_ptr<Image>> stars_, dots_;
};

// A large held piece at its own size in pixels over still pictures, moved a little each frame
// so that where it was and where it is overlap: opaque within a clear margin, with a bite out
// of one side, a see-through patch and, now and then, a tint; a star turns above it.
class HeldPieceOverStillPictures : public SceneOnHost {
 public:
  HeldPieceOverStillPictures(int width, int height, Renderer::DrawMode mode)
      : SceneOnHost(width, height, mode) {
    Renderer& renderer = this->renderer();
    PixelImage meadow(480, 320);
    for (int y = 0; y < 320; ++y) {
      for (int x = 0; x < 480; ++x) {
        meadow.set(x, y,
                   {static_cast<std::uint8_t>(x / 2), static_cast<std::uint8_t>(80 + y / 2),
                    static_cast<std::uint8_t>((x * 7 + y * 3) % 256), 255});
      }
    }
    image(renderer.textures().makeTexture(meadow), 480, 320, 240, 160);
    PixelImage bush(60, 40);
    bush.fillCircle(30, 20, 18, {30, 120, 40, 220});
    image(renderer.textures().makeTexture(bush), 60, 40, 200, 200);

    PixelImage piece(120, 100);
    for (int y = 6; y < 94; ++y) {
      for (int x = 6; x < 114; ++x)
        piece.set(x, y, {220, static_cast<std::uint8_t>(x * 2), 90, 255});
    }
    piece.fillCircle(60, 6, 14, {});
    piece.fillCircle(100, 60, 9, {40, 40, 230, 120});
    const double scale = renderer.letterbox().scale;
    held_ = image(renderer.textures().makeTexture(piece), 120 / scale, 100 / scale, 150, 150);
    star_ = image(renderer.textures().makeTexture(starPicture()), 24, 24, 160, 150);
  }

  void step(int frame) {
    held_->setPosition(150 + frame * 1.37, 150 + std::sin(frame * 0.25) * 9.6);
    held_->setTint(1, frame % 7 < 2 ? 0.7 : 1, 1);
    star_->setPosition(150 + frame * 1.1, 140);
    star_->setRotation(frame * 6.0);
  }

 private:
  std::shared_ptr<Image> held_, star_;
};

// A scene played both ways alike, at the sizes that matter: the content's own, twice it,
// letterboxed, and the screens of laptops and monitors, where SDL scales everything.
constexpr std::pair<int, int> kSizes[] = {
    {480, 320}, {960, 640}, {1100, 640}, {1366, 768}, {1920, 1080}};

template <typename Scene>
struct BothWays {
  BothWays(int width, int height)
      : naive(width, height, Renderer::DrawMode::naive),
        saving(width, height, Renderer::DrawMode::saving) {}
  // `frames` frames; after every `every`th, `check(frame, difference)`.
  template <typename Check>
  void play(int frames, int every, Check check) {
    for (int frame = 1; frame <= frames; ++frame) {
      naive.step(frame);
      saving.step(frame);
      naive.host().frames(1);
      saving.host().frames(1);
      if (frame % every == 0) {
        check(frame, compareScreens(naive.host().screenshot(), saving.host().screenshot()));
      }
    }
  }
  Scene naive, saving;
};

TEST(Drawing, TheSavingDrawingShowsWhatTheNaiveOneDoesFrameAfterFrame) {
  for (const auto& [width, height] : kSizes) {
    const int w = width, h = height;
    BothWays<BusyFrame>(w, h).play(90, 15, [&](int frame, const ScreenDifference& difference) {
      EXPECT_TRUE(difference.withinRounding())
          << w << "x" << h << " frame " << frame << ": " << difference.describe();
    });
  }
}

// The reward's garden: small things that move (a turning windmill, a blinking chick, a bird
// crossing, one that comes and goes) beneath still pictures that cover them (a faded hedge over
// the whole screen, a scaled basket, a frame), and stars falling over it all.
class MoversUnderStillPictures : public SceneOnHost {
 public:
  MoversUnderStillPictures(int width, int height, Renderer::DrawMode mode)
      : SceneOnHost(width, height, mode) {
    Renderer& renderer = this->renderer();
    PixelImage sky(480, 320, {120, 200, 250, 255});
    sky.fillCircle(380, 60, 40, {255, 240, 150, 255});
    image(renderer.textures().makeTexture(sky), 480, 320, 240, 160);

    PixelImage blade(40, 40);
    blade.fillPolygon({{20, 0}, {26, 20}, {20, 40}, {14, 20}}, {250, 250, 250, 255});
    blade.fillPolygon({{0, 20}, {20, 14}, {40, 20}, {20, 26}}, {200, 80, 60, 230});
    windmill_ = image(renderer.textures().makeTexture(blade), 40, 40, 150, 120);
    PixelImage chick(30, 30);
    chick.fillCircle(15, 15, 13, {250, 220, 60, 255});
    chick.fillCircle(20, 11, 3, {20, 20, 20, 255});
    auto chickTexture = renderer.textures().makeTexture(chick);
    chick_ = image(chickTexture, 33, 33, 260, 200);
    bird_ = image(chickTexture, 30, 30, 60, 90);
    comer_ = image(chickTexture, 22, 22, 330, 150);

    PixelImage hedge(480, 320);
    for (int y = 180; y < 320; ++y) {
      for (int x = 0; x < 480; ++x)
        hedge.set(x, y, {40, 150, 60, static_cast<std::uint8_t>(120 + (x + y) % 100)});
    }
    hedge.fillCircle(150, 140, 30, {90, 60, 30, 200});
    image(renderer.textures().makeTexture(hedge), 480, 320, 240, 160);
    PixelImage basket(50, 40, {170, 110, 50, 235});
    image(renderer.textures().makeTexture(basket), 71, 57, 262, 214);
    PixelImage frame(480, 320, {160, 110, 60, 255});
    for (int y = 16; y < 304; ++y) {
      for (int x = 16; x < 464; ++x) frame.set(x, y, {});
    }
    image(renderer.textures().makeTexture(frame), 480, 320, 240, 160);

    auto starTexture = renderer.textures().makeTexture(starPicture());
    for (int i = 0; i < 12; ++i) stars_.push_back(image(starTexture, 16, 16, 30 + i * 38, 20));
  }

  void step(int frame) {
    windmill_->setRotation(frame * 4.5);
    chick_->setTint(1, frame % 6 < 3 ? 1 : 0.6, 1);
    bird_->setPosition(60 + frame * 1.5, 90 + std::sin(frame * 0.2) * 10);
    comer_->setVisible(frame % 10 < 6);
    for (std::size_t i = 0; i < stars_.size(); ++i) {
      auto& s = *stars_[i];
      s.setPosition(s.x(), std::fmod(s.y() + 3.3 + static_cast<double>(i % 4), 340.0) - 10);
      s.setRotation(s.rotation() + 5.5);
    }
  }

 private:
  std::shared_ptr<Image> windmill_, chick_, bird_, comer_;
  std::vector<std::shared_ptr<Image>> stars_;
};

// The still pictures over the movers stay in the picture of the bottom run, and only where a
// mover was and is is that picture drawn again: pixel for pixel what the naive drawing shows,
// also where SDL scales (at 2x and letterboxed) and where it turns.
TEST(Drawing, MoversBeneathStillPicturesAreRedrawnOnlyWhereTheyTouchAndLookTheSame) {
  for (const auto& [width, height] : kSizes) {
    const int w = width, h = height;
    BothWays<MoversUnderStillPictures> both(w, h);
    both.play(40, 4, [&](int frame, const ScreenDifference& difference) {
      EXPECT_TRUE(difference.sameSize && difference.largest == 0)
          << w << "x" << h << " frame " << frame << ": " << difference.describe();
    });
    const FrameDrawer::Counts& counts =
        both.saving.host().runtime().renderer().frameDrawer().counts();
    EXPECT_GT(counts.basePatches, 25u) << w << "x" << h;
    EXPECT_LE(counts.baseBuilds, 8u) << w << "x" << h;
  }
}

// Only on the SDL release whose rules it mirrors does the saving drawing paint pixels itself;
// on any other SDL's own calls draw everything (turned sprites from turned copies), and the
// frames still come out as the naive drawing's.
TEST(Drawing, OnAnSdlItDoesNotMirrorTheSavingDrawingLeavesThePixelsToSdl) {
  struct Release {
    int major, minor, patch;
    bool mirrored;
  };
  for (const Release& r :
       {Release{2, 26, 5, true}, Release{2, 26, 4, false}, Release{2, 28, 5, false},
        Release{2, 0, 22, false}, Release{3, 26, 5, false}}) {
    EXPECT_EQ(ScreenPainter::mirrors(r.major, r.minor, r.patch), r.mirrored)
        << r.major << "." << r.minor << "." << r.patch;
  }

  auto painted = [](bool forced) {
    struct Forcing {
      explicit Forcing(bool force) { ScreenPainter::forceSdlDrawing(force); }
      ~Forcing() { ScreenPainter::forceSdlDrawing(false); }
    } forcing(forced);
    // Turned sprites painted by hand, and faded pictures blended by hand.
    std::uint64_t byHand = 0;
    const std::uint64_t paintsBefore = ScreenPainter::paints();
    BothWays<MoversUnderStillPictures> movers(480, 320);
    movers.play(40, 4, [&](int frame, const ScreenDifference& difference) {
      EXPECT_TRUE(difference.withinRounding())
          << "movers, forced " << forced << ", frame " << frame << ": " << difference.describe();
    });
    byHand += movers.saving.host().runtime().renderer().frameDrawer().counts().onScreen;
    BothWays<BusyFrame> busy(480, 320);
    busy.play(60, 10, [&](int frame, const ScreenDifference& difference) {
      EXPECT_TRUE(difference.withinRounding())
          << "busy, forced " << forced << ", frame " << frame << ": " << difference.describe();
    });
    byHand += busy.saving.host().runtime().renderer().frameDrawer().counts().onScreen;
    return byHand + (ScreenPainter::paints() - paintsBefore);
  };
  if (ScreenPainter::mirrorsLinkedSdl()) {
    EXPECT_GT(painted(false), 0u);
  }
  EXPECT_EQ(painted(true), 0u);
}

TEST(Drawing, AHeldPieceIsDrawnOverAScreenRepairedOnlyAroundWhatItCovers) {
  for (const auto& [width, height] : kSizes) {
    BothWays<HeldPieceOverStillPictures> both(width, height);
    both.play(60, 1, [&](int frame, const ScreenDifference& difference) {
      EXPECT_TRUE(difference.sameSize && difference.largest == 0)
          << width << "x" << height << " frame " << frame << ": " << difference.describe();
    });
    EXPECT_GT(both.saving.host().runtime().renderer().frameDrawer().counts().repairsCut, 30u)
        << width << "x" << height;
  }
}

// A window is sent only what the drawer says a frame changed. Put over the frame before, that
// must give the whole new frame, every frame: where things moved from and to, turned, came and
// went, above and beneath still pictures. Returns how many frames were sent in parts.
template <typename Scene>
int sentInParts(int width, int height, int frames) {
  Scene scene(width, height, Renderer::DrawMode::saving);
  Renderer& renderer = scene.host().runtime().renderer();
  PixelImage window = renderer.readPixels();
  int parts = 0;
  for (int frame = 1; frame <= frames; ++frame) {
    scene.step(frame);
    scene.host().frames(1);
    const PixelImage screen = renderer.readPixels();
    const std::vector<PixelBox>* changed = renderer.frameDrawer().changed();
    if (changed) {
      ++parts;
      for (const PixelBox& r : *changed) {
        EXPECT_TRUE((PixelBox{0, 0, width, height}.contains(r)))
            << width << "x" << height << " frame " << frame << ": a part off the screen";
        for (int y = r.y0; y < r.y1; ++y) {
          for (int x = r.x0; x < r.x1; ++x) window.set(x, y, screen.at(x, y));
        }
      }
    } else {
      window = screen;
    }
    const ScreenDifference difference = compareScreens(screen, window);
    if (!difference.sameSize || difference.largest != 0) {
      ADD_FAILURE() << width << "x" << height << " frame " << frame
                    << ": the window misses what changed: " << difference.describe();
      break;
    }
  }
  return parts;
}

TEST(Drawing, WhatAFrameSaysItChangedIsAllThatChangedOnTheScreen) {
  for (const auto& [width, height] : kSizes) {
    EXPECT_GT(sentInParts<MoversUnderStillPictures>(width, height, 40), 30) << width;
    EXPECT_GT(sentInParts<BusyFrame>(width, height, 90), 0) << width;
    EXPECT_GT(sentInParts<HeldPieceOverStillPictures>(width, height, 60), 50) << width;
  }
}

// Turned sprites are drawn straight into the screen's pixels with the software renderer; each
// way one can stand must give exactly SDL's own pixels: every blend, tint and fade, mirrored,
// sheared by a parent's scale, cut by the screen's edge, tiny or larger than one cell of SDL's.
// What the screen is put back from the picture beneath: every pixel of the boxes once, nothing
// beyond them or within the holes taken out, and boxes with the same columns one above the
// other as one.
TEST(Drawing, BoxesJoinedCoverTheirPixelsOnceAndNoMore) {
  struct Case {
    const char* what;
    std::vector<PixelBox> boxes;
    std::size_t most;                  // boxes out, at most: no more than three for each box in
    std::vector<PixelBox> holes = {};  // taken out after
  };
  const Case cases[] = {
      {"none", {}, 0},
      {"empty ones", {{5, 5, 5, 9}, {3, 3, 8, 3}}, 0},
      {"one", {{2, 3, 9, 7}}, 1},
      {"the same twice", {{2, 3, 9, 7}, {2, 3, 9, 7}}, 1},
      {"one within another", {{0, 0, 20, 20}, {4, 5, 8, 9}}, 1},
      {"stacked, same columns", {{4, 0, 12, 6}, {4, 6, 12, 15}}, 1},
      {"side by side, touching", {{0, 2, 5, 8}, {5, 2, 9, 8}}, 1},
      {"apart", {{0, 0, 3, 3}, {10, 10, 14, 12}}, 2},
      {"a moved piece, from and to", {{3, 4, 23, 20}, {7, 1, 27, 17}}, 3},
      {"a cross", {{10, 0, 14, 30}, {0, 12, 30, 16}}, 3},
      {"many overlapping",
       {{1, 1, 9, 9}, {5, 3, 15, 6}, {12, 0, 18, 20}, {0, 18, 30, 22}, {20, 2, 25, 4}},
       15},
      {"a hole within", {{0, 0, 20, 20}}, 4, {{5, 6, 12, 14}}},
      {"a hole over an edge and a corner", {{3, 4, 23, 20}, {7, 1, 27, 17}}, 9, {{20, 0, 31, 9}}},
      {"holes that meet", {{0, 0, 30, 30}}, 12, {{2, 2, 10, 10}, {8, 8, 16, 16}}},
      {"a hole over everything", {{4, 4, 9, 9}, {6, 6, 12, 12}}, 3, {{0, 0, 30, 30}}},
  };
  BoxUnion joined;
  for (const Case& c : cases) {
    joined.clear();
    for (const PixelBox& b : c.boxes) joined.add(b);
    const std::vector<PixelBox>* out = &joined.disjoint();
    for (const PixelBox& hole : c.holes) out = &joined.without(hole);
    EXPECT_LE(out->size(), c.most) << c.what;
    for (int y = -1; y <= 31; ++y) {
      for (int x = -1; x <= 31; ++x) {
        const PixelBox pixel{x, y, x + 1, y + 1};
        auto holds = [&](const PixelBox& b) { return b.contains(pixel); };
        const bool wanted = std::any_of(c.boxes.begin(), c.boxes.end(), holds) &&
                            std::none_of(c.holes.begin(), c.holes.end(), holds);
        const auto times = std::count_if(out->begin(), out->end(), holds);
        EXPECT_EQ(times, wanted ? 1 : 0) << c.what << ": pixel " << x << "," << y;
      }
    }
  }
}

TEST(Drawing, TurnedSpritesDrawnIntoTheScreenAreSDLsOwnPixels) {
  struct Case {
    const char* name;
    double x, y, size, rotation, scaleX, scaleY, alpha;
    bool additive, tinted;
    // Drawn from a texture with clear texels all round its few spots.
    bool margined = false;
  };
  const Case cases[] = {
      {"turned", 240, 160, 60, 33, 1, 1, 1, false, false},
      {"faded and tinted", 240, 160, 60, 141, 1, 1, 0.45, false, true},
      {"added", 240, 160, 60, 251, 1, 1, 0.8, true, false},
      {"mirrored", 240, 160, 60, 17, -1, 1, 1, false, false},
      {"stretched", 240, 160, 60, 71, 2.2, 0.6, 1, true, true},
      {"past the left and top edges", 8, 5, 70, 12, 1, 1, 1, false, false},
      {"past the right and bottom edges", 476, 318, 70, 200, 1, 1, 0.6, true, false},
      {"a speck", 100.3, 90.7, 1.5, 45, 1, 1, 1, false, false},
      {"larger than a cell", 240, 160, 190, 9.5, 1, 1, 0.9, false, true},
      {"spots turned", 240, 160, 60, 33, 1, 1, 1, false, false, true},
      {"spots mirrored and stretched", 240, 160, 60, 122, -1.7, 0.8, 0.7, true, false, true},
      {"spots enlarged", 240, 160, 230, 301, 1, 1, 1, false, true, true},
      {"spots shrunk", 240, 160, 13, 58, 1, 1, 1, false, false, true},
  };
  PixelImage sprite(40, 40);
  sprite.fillCircle(20, 20, 18, {250, 120, 40, 255});
  sprite.fillCircle(26, 14, 7, {40, 200, 250, 140});
  for (int x = 0; x < 40; ++x) sprite.set(x, 39, {255, 255, 255, 255});
  // Pixels whose texels fall outside the spots' block are passed over: single texels mark the
  // block's every edge, so that one pixel too few or too many there shows.
  PixelImage spots(40, 40);
  spots.fillCircle(14, 12, 5, {230, 60, 90, 255});
  spots.fillCircle(27, 26, 6, {60, 220, 120, 200});
  spots.set(6, 21, {255, 240, 0, 255});
  spots.set(33, 15, {0, 120, 255, 255});
  spots.set(19, 4, {255, 255, 255, 255});
  spots.set(22, 35, {255, 80, 0, 255});
  PixelImage backdrop(48, 32, {30, 90, 160, 255});
  backdrop.fillCircle(10, 30, 14, {200, 220, 60, 180});
  // Four pixels at a time, and eight where the machine has AVX2.
  const bool eight = ScreenPainter::useWidePixels(true);
  for (const bool wide : {false, true}) {
    if (wide && !eight) continue;
    ScreenPainter::useWidePixels(wide);
    const char* way = wide ? " eight at a time" : " four at a time";
    for (const Case& c : cases) {
      for (const int scale : {1, 2}) {
        PixelImage shots[2];
        for (const auto mode : {Renderer::DrawMode::naive, Renderer::DrawMode::saving}) {
          HeadlessHost host({.width = 480 * scale, .height = 320 * scale});
          Runtime& rt = host.runtime();
          rt.renderer().setDrawMode(mode);
          auto back =
              rt.newImage(rt.renderer().textures().makeTexture(backdrop), {0, 0, 48, 32}, 480, 320);
          back->setPosition(240, 160);
          auto texture = rt.renderer().textures().makeTexture(c.margined ? spots : sprite);
          texture->setAdditive(c.additive);
          auto group = rt.newGroup();
          group->setScale(c.scaleX, c.scaleY);
          group->setPosition(c.x, c.y);
          auto image = rt.newImage(texture, {0, 0, 40, 40}, c.size, c.size, group.get());
          image->setRotation(c.rotation);
          image->setAlpha(c.alpha);
          if (c.tinted) image->setTint(0.9, 0.5, 0.7);
          host.frames(1);
          shots[mode == Renderer::DrawMode::saving] = host.screenshot();
        }
        const ScreenDifference difference = compareScreens(shots[0], shots[1]);
        EXPECT_TRUE(difference.sameSize && difference.largest == 0)
            << c.name << " at " << scale << "x" << way << ": " << difference.describe();
      }
    }
  }
  ScreenPainter::useWidePixels(true);
}

// Two scenes crossfading, each flattened into one picture: at every step of the fade the saving
// drawing, which blends the pictures straight into the screen, gives SDL's own pixels, on a
// screen under no letterbox and one with bars, while one scene stands still and the other
// moves; and a scene fades as one picture, so its members do not show through one another.
TEST(Drawing, CrossfadingScenesAreBlendedAsPicturesWithSDLsOwnPixels) {
  PixelImage meadow(48, 32, {40, 170, 60, 255});
  meadow.fillCircle(30, 10, 9, {250, 230, 40, 255});
  PixelImage barn(20, 20, {200, 40, 30, 255});
  PixelImage door(20, 20, {20, 20, 220, 255});
  PixelImage spot(16, 16);
  spot.fillCircle(8, 8, 7, {30, 80, 240, 170});
  struct Fade {
    explicit Fade(int w, int h, Renderer::DrawMode mode) : host({.width = w, .height = h}) {
      Runtime& rt = host.runtime();
      rt.renderer().setDrawMode(mode);
      old = rt.newGroup();
      next = rt.newGroup();
    }
    HeadlessHost host;
    std::shared_ptr<Group> old, next;
    std::shared_ptr<Image> turning;
  };
  for (const auto& [w, h] : {std::pair{480, 320}, std::pair{700, 320}}) {
    Fade naive(w, h, Renderer::DrawMode::naive), saving(w, h, Renderer::DrawMode::saving);
    for (Fade* f : {&naive, &saving}) {
      Runtime& rt = f->host.runtime();
      Renderer& renderer = rt.renderer();
      rt.newImage(renderer.textures().makeTexture(meadow), {0, 0, 48, 32}, 480, 320, f->old.get())
          ->setPosition(240, 160);
      rt.newImage(renderer.textures().makeTexture(spot), {0, 0, 16, 16}, 90, 90, f->old.get())
          ->setPosition(120, 200);
      rt.newImage(renderer.textures().makeTexture(barn), {0, 0, 20, 20}, 480, 320, f->next.get())
          ->setPosition(240, 160);
      rt.newImage(renderer.textures().makeTexture(door), {0, 0, 20, 20}, 40, 40, f->next.get())
          ->setPosition(100, 80);
      f->turning =
          rt.newImage(renderer.textures().makeTexture(spot), {0, 0, 16, 16}, 60, 60, f->next.get());
      f->turning->setPosition(330, 100);
      f->old->setFlattened(true);
      f->next->setFlattened(true);
    }
    const Letterbox box = saving.host.runtime().renderer().letterbox();
    for (int step = 0; step <= 30; ++step) {
      const double t = step / 30.0;
      PixelImage shots[2];
      for (Fade* f : {&naive, &saving}) {
        // A dissolve, as the scene manager fades: the new scene's picture over the old one's.
        f->next->setAlpha(t);
        if (step >= 20) f->turning->setRotation(step * 7.0);
        f->host.frames(1);
        shots[f == &saving] = f->host.screenshot();
      }
      const ScreenDifference difference = compareScreens(shots[0], shots[1]);
      EXPECT_TRUE(difference.sameSize && difference.largest == 0)
          << w << "x" << h << " at step " << step << ": " << difference.describe();
      if (step != 15) continue;
      // Halfway, the door over the barn over the plain meadow: the door's picture over the
      // meadow's, with none of the barn's red beneath the door.
      const std::uint32_t half = channelByte(0.5);
      const Rgba door = shots[1].at(static_cast<int>(box.offsetX + 100 * box.scale),
                                    static_cast<int>(box.offsetY + 80 * box.scale));
      EXPECT_EQ(door.r, 20 * half / 255 + 40 * (255 - half) / 255);
      EXPECT_EQ(door.b, 220 * half / 255 + 60 * (255 - half) / 255);
    }
  }
}

TEST(Drawing, AFrameThatChangesNothingIsNotDrawnButAnyChangeIs) {
  BusyFrame saving(480, 320, Renderer::DrawMode::saving);
  Renderer& renderer = saving.host().runtime().renderer();
  const std::vector<const Group*> roots{&saving.host().runtime().stage(),
                                        &saving.host().runtime().overlay()};
  saving.step(1);
  EXPECT_TRUE(renderer.drawFrame(roots));
  EXPECT_FALSE(renderer.drawFrame(roots));
  saving.step(2);
  EXPECT_TRUE(renderer.drawFrame(roots));
  EXPECT_FALSE(renderer.drawFrame(roots));
  renderer.invalidate();
  EXPECT_TRUE(renderer.drawFrame(roots));

  // The window's own events: the pointer coming or going and the focus changing leave the
  // picture as it was; an exposed or resized window is drawn again.
  auto windowEvent = [&](Uint8 what) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = what;
    postSdlEvent(saving.host().runtime(), event);
  };
  for (const Uint8 what :
       {SDL_WINDOWEVENT_ENTER, SDL_WINDOWEVENT_LEAVE, SDL_WINDOWEVENT_FOCUS_GAINED,
        SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MOVED}) {
    windowEvent(what);
    EXPECT_FALSE(renderer.drawFrame(roots)) << "window event " << int{what};
  }
  for (const Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED}) {
    windowEvent(what);
    EXPECT_TRUE(renderer.drawFrame(roots)) << "window event " << int{what};
  }

  BusyFrame naive(480, 320, Renderer::DrawMode::naive);
  Renderer& every = naive.host().runtime().renderer();
  EXPECT_TRUE(every.drawFrame({&naive.host().runtime().stage()}));
  EXPECT_TRUE(every.drawFrame({&naive.host().runtime().stage()}));
}

TEST(Drawing, TheEnvironmentChoosesTheNaiveDrawing) {
  const char* before = std::getenv("QUINDLE_DRAW");
  const std::string kept = before ? before : "";
  setenv("QUINDLE_DRAW", "naive", 1);
  EXPECT_EQ(Renderer::drawModeFromEnvironment(), Renderer::DrawMode::naive);
  setenv("QUINDLE_DRAW", "", 1);
  EXPECT_EQ(Renderer::drawModeFromEnvironment(), Renderer::DrawMode::saving);
  if (before) {
    setenv("QUINDLE_DRAW", kept.c_str(), 1);
  } else {
    unsetenv("QUINDLE_DRAW");
  }
}

}  // namespace
}  // namespace quindle::platform
