#include <string>
#include <vector>

#include "title_fixture.h"

namespace quindle::scenes::title {
namespace {

using shell::Language;
using shell::StoreFlavour;
using testing::TitleTest;

class StripTest : public TitleTest {
 protected:
  void openAt(double place) {
    open(StoreFlavour::kGoogle, Language::kEn,
         [&](platform::Box& b) { b.store("puzzleplace", place); });
    for (int k = 1; k <= 12; ++k) addScene("puzzle" + std::to_string(k));
    addScene("credits2");
    settle();
  }
  void expectStripAt(double first) {
    for (int k = 1; k <= 12; ++k) EXPECT_DOUBLE_EQ(picture(k).x(), first + 200 * (k - 1));
  }
};

TEST_F(StripTest, AMoveThatWouldPassAnEndIsDroppedWhole) {
  struct Case {
    double place, step, after;
  };
  const std::vector<Case> cases = {
      {100, 30, 100}, {100, -30, 70},     {95, 10, 95},       {95, 4, 99},
      {95, 5, 95},    {-1810, -5, -1810}, {-1810, -4, -1814}, {-1700, -200, -1700},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.place << " by " << c.step);
    openAt(c.place);
    // A picture that lies on the screen at this place.
    int k = 1;
    while (picture(k).x() < 0) ++k;
    const double x = picture(k).x();
    host().down(x, 161);
    host().move(x + c.step, 161);
    expectStripAt(c.after);
    // Back by 3: the strip follows at once, the movement of a dropped move is not made up.
    const double back = c.step > 0 ? -3 : 3;
    host().move(x + c.step + back, 161);
    expectStripAt(c.after + back);
    host().up(x + 200, 161);
  }
}

TEST_F(StripTest, AReleaseLessThanTenUnitsFromThePressInXIsATapWhereverItIs) {
  struct Case {
    double dx, releaseY;
    bool tap;
  };
  const std::vector<Case> cases = {
      {9, 300, true}, {-9, 10, true}, {0, 161, true}, {10, 300, false}, {-10, 161, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "release " << c.dx << " at y " << c.releaseY);
    openAt(100);
    host().down(300, 161);
    EXPECT_EQ(picture(2).alpha(), 0.5);
    host().up(300 + c.dx, c.releaseY);
    host().advanceMs(200);
    EXPECT_EQ(logged("scene puzzle2"), c.tap ? 1 : 0);
    EXPECT_EQ(picture(2).alpha(), c.tap ? 0.5 : 1);
    EXPECT_EQ(scenes().isLoaded("puzzle2"), c.tap);
  }
}

TEST_F(StripTest, APressTheSystemCancelsOpensNothingAndLeavesNoPictureDimmed) {
  openAt(100);
  // Near enough to the press to be a tap, had it been a release.
  host().down(300, 161);
  host().move(295, 161);
  host().touch(platform::TouchPhase::cancelled, 295, 161, 0);
  EXPECT_EQ(picture(2).alpha(), 1);
  EXPECT_DOUBLE_EQ(stripAt(), 95);
  // Its release is no tap either, and the next press starts afresh.
  host().up(295, 161);
  host().advanceMs(200);
  EXPECT_FALSE(scenes().changing());
  EXPECT_EQ(logged("scene puzzle2"), 0);
  host().tap(295, 161);
  host().advanceMs(200);
  EXPECT_EQ(logged("scene puzzle2"), 1);
}

TEST_F(StripTest, ATapAfterADragOpensThePressedPictureAndStoresTheStrip) {
  openAt(100);
  // Picture 3 begins at the right edge; out and back, ending 5 units left of the press.
  host().down(450, 161);
  for (int i = 1; i <= 10; ++i) host().move(450 - 30 * i, 161);
  for (int i = 1; i <= 10; ++i) host().move(150 + 29.5 * i, 161);
  EXPECT_DOUBLE_EQ(stripAt(), 100 - 300 + 295);
  host().up(445, 161);
  EXPECT_EQ(box().retrieveNumber("puzzleplace"), 95);
  EXPECT_EQ(saved("puzzleplace"), platform::StoredValue(95));
  EXPECT_EQ(logged("stop-all"), 1);
  // Nothing of the title answers while it waits and fades.
  EXPECT_FALSE(anyTouchListener());
  host().tap(100, 161);
  EXPECT_FALSE(scenes().changing());
  host().advanceMs(40);
  EXPECT_TRUE(scenes().isLoaded("puzzle3"));
  EXPECT_EQ(logged("scene puzzle3"), 1);
  EXPECT_EQ(logged("scene puzzle1"), 0);

  // Back on the title, the strip is where the tap left it.
  host().advanceMs(1100);
  ASSERT_TRUE(scenes().gotoScene("title"));
  host().advanceMs(1100);
  expectStripAt(95);
}

TEST_F(StripTest, TheBackgroundScrollsTheStripAQuarterFasterThanTheFingerAtEveryMove) {
  openAt(100);
  host().down(240, 50);
  for (int i = 1; i <= 8; ++i) {
    host().move(240 - 20 * i, 50);
    EXPECT_DOUBLE_EQ(stripAt(), 100 - 25 * i) << "move " << i;
  }
  // On over the pictures and back: still the background's drag.
  host().move(200, 161);
  EXPECT_DOUBLE_EQ(stripAt(), -100 + 150);
  EXPECT_EQ(picture(1).alpha(), 1);
  host().up(200, 161);
  host().advanceMs(200);
  EXPECT_FALSE(scenes().changing());

  // Several moves within one frame scroll as far as one long move.
  host().frames(1);
  runtime().post(platform::TouchInput{platform::TouchPhase::began, 300, 50, 0});
  for (int i = 1; i <= 4; ++i) {
    runtime().post(platform::TouchInput{platform::TouchPhase::moved, 300 - 10.0 * i, 50, 0});
  }
  host().frames(1);
  EXPECT_DOUBLE_EQ(stripAt(), 50 - 50);
  host().up(260, 50);
}

// The scene asked for may not exist (yet): the title stays as it was and goes on working.
TEST_F(StripTest, ATapOnAPictureWhoseSceneIsMissingLeavesAWorkingTitle) {
  open();
  settle();
  ::testing::internal::CaptureStderr();
  host().tap(100, 161);
  host().advanceMs(200);
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("puzzle1"), std::string::npos) << err;
  EXPECT_EQ(scenes().currentScene(), "title");
  EXPECT_EQ(picture(1).alpha(), 1);
  // It still scrolls, opens, sounds and holds.
  host().drag(300, 161, 200, 161, 300);
  EXPECT_DOUBLE_EQ(stripAt(), 0);
  host().tap(35, 270);
  EXPECT_EQ(logged("play button.wav"), 1);
  host().advanceMs(700);
  host().tap(34, 269);
  host().advanceMs(700);
  addScene("credits2");
  press(407, 278, 98);
  EXPECT_EQ(logged("scene credits2"), 0);
  press(407, 278, 100);
  host().frames(1);
  EXPECT_EQ(logged("scene credits2"), 1);
}

TEST_F(StripTest, ASecondFingerDoesNothingWhileTheFirstDrags) {
  openAt(100);
  host().down(300, 161);
  host().move(280, 161);
  host().touch(platform::TouchPhase::began, 100, 161, 7);
  host().touch(platform::TouchPhase::ended, 100, 161, 7);
  host().advanceMs(200);
  EXPECT_FALSE(scenes().changing());
  EXPECT_EQ(picture(1).alpha(), 1);
  EXPECT_DOUBLE_EQ(stripAt(), 80);
  host().up(280, 161);
}

}  // namespace
}  // namespace quindle::scenes::title
