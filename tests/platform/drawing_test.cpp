// The saving drawing against the naive one: two hosts build the same busy frame and move it
// alike, and every screenshot must match within rounding.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"
#include "screen_compare.h"

namespace quindle::platform {
namespace {

// Everything the game draws at its busiest, in one list: an opaque backdrop, the guide picture
// faded, a frame with a hole, pieces (some small), a held piece on top, turning stars that fade,
// glowing particles, and objects that draw nothing (off screen, transparent, hidden under a panel).
class BusyFrame {
 public:
  // The same constructor runs for both modes, so two scenes of one size differ in nothing but how
  // they are drawn, and a difference on screen must come from the drawing. Images made later lie
  // over earlier ones, so the order of the blocks below is part of the scene.
  BusyFrame(int width, int height, Renderer::DrawMode mode) : host_({.width = width, .height = height}) {
    Runtime& rt = host_.runtime();
    rt.renderer().setDrawMode(mode);
    Renderer& renderer = rt.renderer();

    PixelImage backdrop(480, 320, {120, 200, 250, 255});
    backdrop.fillCircle(100, 300, 160, {90, 190, 80, 255});
    image(renderer.makeTexture(backdrop), 480, 320, 240, 160);
    PixelImage guide(480, 320, {250, 120, 60, 255});
    guide.fillCircle(240, 160, 120, {40, 60, 200, 255});
    image(renderer.makeTexture(guide), 480, 320, 240, 160)->setAlpha(0.35);
    PixelImage frame(480, 320, {160, 110, 60, 255});
    // Clears x from 60 to 419 and y from 40 to 279, which leaves an opaque border 60 pixels wide
    // at the sides and 40 at top and bottom, with the backdrop and guide showing through the
    // middle.
    for (int y = 40; y < 280; ++y) {
      for (int x = 60; x < 420; ++x) frame.set(x, y, {});
    }
    image(renderer.makeTexture(frame), 480, 320, 240, 160);

    PixelImage piece(100, 100);
    piece.fillCircle(50, 50, 42, {230, 90, 140, 255});
    piece.fillCircle(50, 50, 20, {250, 230, 90, 200});
    auto pieceTexture = renderer.makeTexture(piece);
    for (int i = 0; i < 24; ++i) {
      // Six columns and four rows, 60 units apart: piece 23 lands in column 5 of row 3, at (390,
      // 250). The division must stay a whole-number one for the rows to line up. Odd pieces shrink
      // to 0.4, which makes them 20 units wide.
      image(pieceTexture, 50, 50, 90 + (i % 6) * 60, 70 + (i / 6) * 60)->setScale(i % 2 ? 0.4 : 1.0);
    }
    held_ = image(pieceTexture, 50, 50, 100, 150);

    PixelImage star(30, 30);
    star.fillPolygon({{15, 0}, {19, 11}, {30, 11}, {21, 18}, {25, 30}, {15, 23}, {5, 30}, {9, 18},
                      {0, 11}, {11, 11}},
                     {255, 220, 60, 255});
    auto starTexture = renderer.makeTexture(star);
    for (int i = 0; i < 60; ++i) {
      // Three rows of twenty: star 59 stands at x = 10 + 19 * 24 = 466 and y = 20 + 2 * 90 = 200.
      auto s = image(starTexture, 16, 16, 10 + (i % 20) * 24, 20 + (i / 20) * 90);
      s->setRotation(i * 7.3);
      stars_.push_back(s);
    }
    PixelImage dot(16, 16);
    dot.fillCircle(8, 8, 7, {255, 240, 200, 255});
    auto dotTexture = renderer.makeTexture(dot);
    // Additive blending is a property of the texture, not of the image. The glowing dots therefore
    // need a texture of their own with the same pixels; sharing one would make all the dots glow.
    auto glowTexture = renderer.makeTexture(dot);
    glowTexture->setAdditive(true);
    for (int i = 0; i < 40; ++i) dots_.push_back(image(i % 2 ? glowTexture : dotTexture, 10, 10, 240, 160));

    // Centred at x = -200 and 50 wide, it ends at -175, well left of the screen.
    image(pieceTexture, 50, 50, -200, 100);
    image(pieceTexture, 50, 50, 300, 100)->setAlpha(0);
    // This piece spans 400 to 440 by 240 to 280. The opaque panel made after it spans 360 to 480
    // by 220 to 300 and so covers it whole.
    image(pieceTexture, 40, 40, 420, 260);
    PixelImage panel(120, 80, {255, 250, 230, 255});
    image(renderer.makeTexture(panel), 120, 80, 420, 260);
  }

  // One frame of play: the held piece follows the finger, stars fall and turn, dots fly and fade.
  void step(int frame) {
    held_->setPosition(100 + frame * 3.7, 150 + std::sin(frame * 0.3) * 40);
    // The stars, dots and panel were made after the held piece, so the first call has to lift it
    // over all of them.
    held_->toFront();
    for (std::size_t i = 0; i < stars_.size(); ++i) {
      auto& s = *stars_[i];
      s.setPosition(s.x(), std::fmod(s.y() + 2.3 + static_cast<double>(i % 3), 340.0) - 10);
      // The turn builds on the star's own last value, not on the frame number. Two scenes stay
      // alike only if both are stepped through the same frames in the same order.
      s.setRotation(s.rotation() + 3.1 + static_cast<double>(i % 5));
      s.setScale(1 + 0.2 * std::sin(frame * 0.1 + static_cast<double>(i)));
      // Runs between 0 and 1, so a star can fade out entirely and come back, while its scale
      // swings between 0.8 and 1.2.
      s.setAlpha(0.5 + 0.5 * std::cos(frame * 0.05 + static_cast<double>(i)));
    }
    for (std::size_t i = 0; i < dots_.size(); ++i) {
      // Forty dots at 0.157 radians apart come to 6.28, one full circle.
      const double a = static_cast<double>(i) * 0.157 + frame * 0.05;
      auto& d = *dots_[i];
      // The ring grows for 60 frames and then starts again. At frame 30 it reaches 90 units
      // sideways and 60 up and down, with the dots at alpha 0.5; at frame 60 they are all back in
      // the centre at full alpha.
      d.setPosition(240 + std::cos(a) * (frame % 60) * 3, 160 + std::sin(a) * (frame % 60) * 2);
      d.setAlpha(1.0 - (frame % 60) / 60.0);
      d.setRotation(frame * 7.0 + static_cast<double>(i));
    }
  }

  HeadlessHost& host() { return host_; }

 private:
  std::shared_ptr<Image> image(TextureRef texture, double w, double h, double x, double y) {
    // The size is read before the texture is moved into the call, because the moved-from reference
    // can no longer be relied on. The whole texture is the source rectangle, stretched to w by h.
    const double tw = texture->width(), th = texture->height();
    auto made = host_.runtime().newImage(std::move(texture), {0, 0, tw, th}, w, h);
    made->setPosition(x, y);
    return made;
  }

  // Declared before the images so that it is destroyed after them, when their references have been
  // let go.
  HeadlessHost host_;
  std::shared_ptr<Image> held_;
  std::vector<std::shared_ptr<Image>> stars_, dots_;
};

TEST(Drawing, TheSavingDrawingShowsWhatTheNaiveOneDoesFrameAfterFrame) {
  // The content's own size, exactly twice that, and a window wider than the content's 3:2 shape.
  for (const auto& [w, h] : {std::pair{480, 320}, std::pair{960, 640}, std::pair{1100, 640}}) {
    BusyFrame naive(w, h, Renderer::DrawMode::naive);
    BusyFrame saving(w, h, Renderer::DrawMode::saving);
    for (int frame = 1; frame <= 90; ++frame) {
      naive.step(frame);
      saving.step(frame);
      naive.host().frames(1);
      saving.host().frames(1);
      // Both hosts draw all 90 frames, since what the saving drawing does depends on the frame
      // before. Only the six frames 15, 30 and so on up to 90 are compared.
      if (frame % 15 != 0) continue;
      const ScreenDifference difference =
          compareScreens(naive.host().screenshot(), saving.host().screenshot());
      EXPECT_TRUE(difference.withinRounding())
          << w << "x" << h << " frame " << frame << ": " << difference.describe();
    }
  }
}

// Turned sprites are drawn straight into the screen's pixels with the software renderer; each
// way one can stand must give exactly SDL's own pixels: every blend, tint and fade, mirrored,
// sheared by a parent's scale, cut by the screen's edge, tiny or larger than one cell of SDL's.
TEST(Drawing, TurnedSpritesDrawnIntoTheScreenAreSDLsOwnPixels) {
  struct Case {
    const char* name;
    double x, y, size, rotation, scaleX, scaleY, alpha;
    bool additive, tinted;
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
  };
  PixelImage sprite(40, 40);
  sprite.fillCircle(20, 20, 18, {250, 120, 40, 255});
  sprite.fillCircle(26, 14, 7, {40, 200, 250, 140});
  // The circles stop short of the texture's border. This opaque row runs right along it, so the
  // sprite also has a hard edge that must be cut at exactly the same pixels.
  for (int x = 0; x < 40; ++x) sprite.set(x, 39, {255, 255, 255, 255});
  PixelImage backdrop(48, 32, {30, 90, 160, 255});
  backdrop.fillCircle(10, 30, 14, {200, 220, 60, 180});
  for (const Case& c : cases) {
    for (const int scale : {1, 2}) {
      PixelImage shots[2];
      for (const auto mode : {Renderer::DrawMode::naive, Renderer::DrawMode::saving}) {
        HeadlessHost host({.width = 480 * scale, .height = 320 * scale});
        Runtime& rt = host.runtime();
        rt.renderer().setDrawMode(mode);
        auto back = rt.newImage(rt.renderer().makeTexture(backdrop), {0, 0, 48, 32}, 480, 320);
        back->setPosition(240, 160);
        auto texture = rt.renderer().makeTexture(sprite);
        texture->setAdditive(c.additive);
        // Position and scale go on the parent, while the turn goes on the image. The scale thus
        // acts after the turn, and an uneven one such as 2.2 by 0.6 shears the sprite instead of
        // merely resizing it.
        auto group = rt.newGroup();
        group->setScale(c.scaleX, c.scaleY);
        group->setPosition(c.x, c.y);
        auto image = rt.newImage(texture, {0, 0, 40, 40}, c.size, c.size, group.get());
        image->setRotation(c.rotation);
        image->setAlpha(c.alpha);
        if (c.tinted) image->setTint(0.9, 0.5, 0.7);
        host.frames(1);
        // The comparison serves as the index: the naive shot goes to 0 and the saving one to 1.
        shots[mode == Renderer::DrawMode::saving] = host.screenshot();
      }
      const ScreenDifference difference = compareScreens(shots[0], shots[1]);
      // Rounding is not allowed for here, unlike in the frame-by-frame test: a single differing
      // pixel value fails the case.
      EXPECT_TRUE(difference.sameSize && difference.largest == 0)
          << c.name << " at " << scale << "x: " << difference.describe();
    }
  }
}

TEST(Drawing, AFrameThatChangesNothingIsNotDrawnButAnyChangeIs) {
  BusyFrame saving(480, 320, Renderer::DrawMode::saving);
  Renderer& renderer = saving.host().runtime().renderer();
  const std::vector<const Group*> roots{&saving.host().runtime().stage(),
                                        &saving.host().runtime().overlay()};
  saving.step(1);
  // The result tells whether anything was drawn. The second call sees the same scene and answers
  // false, until a step changes it.
  EXPECT_TRUE(renderer.drawFrame(roots));
  EXPECT_FALSE(renderer.drawFrame(roots));
  saving.step(2);
  EXPECT_TRUE(renderer.drawFrame(roots));
  EXPECT_FALSE(renderer.drawFrame(roots));
  // The scene is still unchanged here, so only the invalidation can bring about the next drawing.
  renderer.invalidate();
  EXPECT_TRUE(renderer.drawFrame(roots));

  BusyFrame naive(480, 320, Renderer::DrawMode::naive);
  Renderer& every = naive.host().runtime().renderer();
  EXPECT_TRUE(every.drawFrame({&naive.host().runtime().stage()}));
  EXPECT_TRUE(every.drawFrame({&naive.host().runtime().stage()}));
}

TEST(Drawing, TheEnvironmentChoosesTheNaiveDrawing) {
  const char* before = std::getenv("QUINDLE_DRAW");
  // Copied because setenv may invalidate the pointer that getenv returned. Afterwards the pointer
  // is only tested for null, to tell an unset variable from one that was set.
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
