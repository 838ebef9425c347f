/*
 * Plays sprites on a headless host whose clock moves only when a test advances it, so each frame
 * change falls at a known moment. A sprite turns elapsed time into a position in its sequence, and
 * that position into a frame of the sheet, which also sets its size. Play, pause, setFrame and
 * setSequence all act on that one position, and listeners hear when a pass ends. The last tests
 * cover what sits around playback: which objects may be resized, and how long a sheet's texture
 * lives.
 */
#include "platform/tree/sprite.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/text/text.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

// Three frames of different sizes, so a frame shown is also seen in the sprite's size.
FrameTable threeFrames() {
  FrameTable sheet;
  sheet.contentWidth = 64;
  sheet.contentHeight = 16;
  // Counted from 1, frame n is 9 + n wide: 10, 11 and 12.
  for (int i = 0; i < 3; ++i) sheet.frames.push_back({.x = 20 * i, .width = 10 + i, .height = 10});
  return sheet;
}

class SpriteTest : public ::testing::Test {
 protected:
  // The sheet has an empty texture, as these tests look at timing and size rather than pixels.
  std::shared_ptr<Sprite> sprite(SpriteSequence sequence) {
    return newSprite(rt, std::make_shared<ImageSheet>(TextureRef{}, threeFrames()),
                     {std::move(sequence)});
  }

  HeadlessHost host;
  // Bound to the host above, which must therefore be declared first.
  Runtime& rt = host.runtime();
};

// Frames 3, 1, 2 over 600 ms: 200 ms, six frames of the game, each.
TEST_F(SpriteTest, ASequencePlaysItsPassesAndStopsOnItsLastFrame) {
  struct Sample {
    // Counted from play, not from the sample before, so the loop below advances by the difference.
    int frames;  // of the game since play
    int frame;
    bool playing;
  };
  struct Case {
    int loopCount;
    std::vector<Sample> samples;
  };
  // A loopCount of 0 repeats without end: 150 frames are 25 steps of six, and 25 mod 3 is 1, the
  // second entry, sheet frame 1. With 3 passes the end comes at 3 * 18 = 54 frames, and the last
  // entry stays on show.
  const Case cases[] = {
      {0, {{0, 3, true}, {5, 3, true}, {6, 1, true}, {12, 2, true}, {18, 3, true}, {150, 1, true}}},
      {1, {{0, 3, true}, {6, 1, true}, {17, 2, true}, {18, 2, false}, {150, 2, false}}},
      {3,
       {{0, 3, true},
        {18, 3, true},
        {42, 1, true},
        {53, 2, true},
        {54, 2, false},
        {150, 2, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.loopCount);
    auto s =
        sprite({.name = "walk", .frames = {3, 1, 2}, .durationMs = 600, .loopCount = c.loopCount});
    host.frames(2);
    EXPECT_EQ(s->sheetFrame(), 3) << "shows its first frame until played";
    s->play();
    int elapsed = 0;
    for (const Sample& sample : c.samples) {
      host.frames(sample.frames - elapsed);
      elapsed = sample.frames;
      SCOPED_TRACE(sample.frames);
      EXPECT_EQ(s->sheetFrame(), sample.frame);
      EXPECT_DOUBLE_EQ(s->width(), 9 + sample.frame);
      EXPECT_EQ(s->isPlaying(), sample.playing);
    }
  }
}

TEST_F(SpriteTest, PlayingAgainAfterTheEndStartsAnewAndWhilePlayingGoesOn) {
  auto eyes = sprite({.name = "eyes", .frames = {1, 2, 1}, .durationMs = 300, .loopCount = 1});
  eyes->play();
  host.advanceMs(150);
  // At 150 ms the second of three 100 ms frames is showing; a restart here would put the first one
  // back.
  eyes->play();
  EXPECT_EQ(eyes->sheetFrame(), 2);
  host.advanceMs(500);
  ASSERT_FALSE(eyes->isPlaying());
  // After the end, play begins from the first entry again, so 100 ms later the second is showing.
  eyes->play();
  host.advanceMs(100);
  EXPECT_EQ(eyes->sheetFrame(), 2);
}

TEST_F(SpriteTest, AOneFrameSequenceIsAStillPicture) {
  auto body = sprite({.name = "body", .frames = {2}});
  body->play();
  host.advanceMs(1000);
  // No loopCount is given, which lets a longer sequence repeat, as the blink test below shows; a
  // single frame still does not count as playing.
  EXPECT_FALSE(body->isPlaying());
  EXPECT_EQ(body->sheetFrame(), 2);
}

TEST_F(SpriteTest, SetSequenceShowsTheFirstFrameOfTheNamedOne) {
  auto s = newSprite(rt, std::make_shared<ImageSheet>(TextureRef{}, threeFrames()),
                     {{.name = "a", .frames = {1, 2}, .durationMs = 200},
                      {.name = "b", .frames = {3, 2}, .durationMs = 200}});
  s->play();
  host.advanceMs(100);
  // Switching also stops playback, so the caller must play the new sequence itself. An unknown
  // name, as further down, leaves the current one in place.
  s->setSequence("b");
  EXPECT_EQ(s->sequence(), "b");
  EXPECT_EQ(s->sheetFrame(), 3);
  EXPECT_FALSE(s->isPlaying());
  s->setSequence("missing");
  EXPECT_EQ(s->sequence(), "b");
}

TEST_F(SpriteTest, ItReportsTheEndOfEachPassAndOfTheLast) {
  for (const int loops : {1, 3}) {
    SCOPED_TRACE(loops);
    auto s = sprite({.name = "wave", .frames = {1, 2, 3}, .durationMs = 300, .loopCount = loops});
    std::vector<std::string> heard;
    s->addSpriteListener([&](const SpriteEvent& e) {
      // The position is read inside the listener, which shows whether the sprite has already moved
      // on when the event arrives.
      heard.push_back((e.phase == SpriteEvent::Phase::ended ? "ended " : "loop ") +
                      std::to_string(e.passes) + " at " + std::to_string(s->frameInSequence()));
    });
    s->play();
    // One frame lasts about 33.3 ms, so stopping 34 ms early leaves the final pass unfinished and
    // only the earlier passes reported.
    host.advanceMs(300 * loops - 34);  // the frame before the last pass ends
    EXPECT_EQ(heard.size(), static_cast<std::size_t>(loops - 1));
    host.advanceMs(2000);
    std::vector<std::string> expected;
    // The final pass reports ended and no loop. For 3 passes the list is loop 1 and loop 2, each
    // heard with the sprite back on entry 1, then ended 3 on entry 3.
    for (int pass = 1; pass < loops; ++pass)
      expected.push_back("loop " + std::to_string(pass) + " at 1");
    expected.push_back("ended " + std::to_string(loops) + " at 3");
    EXPECT_EQ(heard, expected);
    // The listener refers to this round's locals while the host lives on, so the sprite is removed
    // before they go.
    s->removeSelf();
  }
}

TEST_F(SpriteTest, PauseAndSetFrameHoldItWherePlayGoesOnFrom) {
  // 100 ms a frame: three frames of the game each.
  auto s = sprite({.name = "blink", .frames = {1, 2, 3}, .durationMs = 300});
  s->play();
  host.frames(3);
  ASSERT_EQ(s->frameInSequence(), 2);
  s->pause();
  host.advanceMs(1000);
  EXPECT_EQ(s->frameInSequence(), 2);
  EXPECT_FALSE(s->isPlaying());
  s->play();
  host.frames(3);
  EXPECT_EQ(s->frameInSequence(), 3);
  // Setting a frame during play does not stop it: the new entry gets its full 100 ms before the
  // next one.
  s->setFrame(1);
  EXPECT_EQ(s->sheetFrame(), 1);
  EXPECT_DOUBLE_EQ(s->width(), 10);
  host.frames(3);
  EXPECT_EQ(s->frameInSequence(), 2) << "plays on from the frame set";
  s->pause();
  s->setFrame(3);
  // A position outside the sequence is ignored, so play resumes from 3 and then wraps to 1.
  s->setFrame(4);  // not in the sequence
  s->play();
  EXPECT_EQ(s->frameInSequence(), 3);
  host.frames(3);
  EXPECT_EQ(s->frameInSequence(), 1);
}

template <typename T>
concept Resizable = requires(T& t) {
  // Inside a concept a missing method yields false instead of an error, which lets the absence of
  // one be asserted.
  t.setSize(1.0, 1.0);
};
template <typename T>
concept Retexturable = requires(T& t) {
  t.setTexture(TextureRef{});
};
static_assert(Resizable<Image> && Retexturable<Image>);
// A sprite's size follows its current frame, so a size set from outside would contradict it.
// Breaking this rule stops the build.
static_assert(!Resizable<Sprite> && !Retexturable<Sprite>);
static_assert(!Resizable<Text> && !Retexturable<Text>);

TEST_F(SpriteTest, AnImagesNewSizeIsWhatIsDrawnAndTouched) {
  auto texture = rt.renderer().textures().makeTexture(testing::solid(4, 4, {255, 0, 0, 255}));
  auto image = rt.newImage(texture, {0, 0, 4, 4}, 10, 10);
  image->setPosition(100, 100);
  image->setSize(40, 20);
  host.frames(1);
  const PixelImage shot = host.screenshot();
  // The resized image covers x 80 to 120 and y 90 to 110. This point lies outside the original 10
  // by 10, so it is red only if the new size is drawn.
  EXPECT_EQ(shot.at(118, 108), (Rgba{255, 0, 0, 255}));
  EXPECT_EQ(shot.at(122, 100), (Rgba{0, 0, 0, 255}));
  EXPECT_TRUE(image->hitsLocal(image->contentToLocal({118, 108})));
  EXPECT_FALSE(image->hitsLocal(image->contentToLocal({100, 112})));
}

// The scene drops its sheet at once; the sprite still draws until it goes itself.
TEST(SpriteSharingTest, ASpriteKeepsItsSheetsTextureAfterTheSceneLetsGo) {
  testing::TempAssets assets;
  assets.write("dots.png", PixelImage(64, 16, {255, 0, 0, 255}));
  HeadlessHost host({.assetRoot = assets.root()});
  Runtime& rt = host.runtime();
  // Without the file cache, which would keep the texture for the next visit.
  rt.renderer().textures().setFileCacheBytes(0);
  auto sheet = ImageSheet::load(rt, "dots.png", threeFrames());
  // A weak reference watches the texture without keeping it alive.
  std::weak_ptr<Texture> texture = sheet->texture();
  auto s = newSprite(rt, sheet, {{.name = "a", .frames = {1}}});
  s->setScale(10);
  s->setPosition(240, 160);
  sheet.reset();
  host.frames(1);
  EXPECT_EQ(host.screenshot().at(240, 160), (Rgba{255, 0, 0, 255}));
  // Both steps are needed: the first takes the sprite out of the tree, the second drops the test's
  // own reference, and with it the last hold on the texture.
  s->removeSelf();
  s.reset();
  EXPECT_TRUE(texture.expired());
}

}  // namespace
}  // namespace quindle::platform
