#include "scenes/puzzle/buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "puzzle_fixture.h"

namespace quindle::scenes::puzzle {
namespace {

using platform::TouchPhase;

class Buttons : public PuzzleFixture {};

TEST_F(Buttons, AreMadeWhereTheyBelongAndOnlyShownWhenTheyAct) {
  for (int count : {9, 12, 16, 20, 24}) {
    setting("numberofpieces", count);
    for (int puzzle : {5, 6}) {
      PuzzleVisit& visit = open(puzzle);
      EXPECT_DOUBLE_EQ(visit.buttons().randomizebutton()->alpha(), count < 13 ? 0 : 1) << count;
      const platform::Tint tint = puzzle == 6 ? platform::Tint{0.5, 0.5, 0.5} : platform::Tint{};
      EXPECT_EQ(visit.buttons().backbutton()->tint(), tint);
      EXPECT_DOUBLE_EQ(visit.buttons().backbutton()->xScale(), 0.7);
      EXPECT_DOUBLE_EQ(visit.buttons().randomizebutton()->xScale(), 0.8);
      for (const auto& silent : {visit.buttons().sirenbutton(), visit.buttons().hornbutton()}) {
        EXPECT_DOUBLE_EQ(silent->alpha(), 0);
        EXPECT_FALSE(silent->hasTouchListeners());
      }
      // The scene manager took the two stray buttons in on top, randomize topmost.
      const auto& children = visit.group()->children();
      ASSERT_GE(children.size(), 4u);
      EXPECT_EQ(children[children.size() - 1], visit.buttons().randomizebutton());
      EXPECT_EQ(children[children.size() - 2], visit.buttons().backbutton());
      EXPECT_EQ(children[children.size() - 3], visit.buttons().hornbutton());
      EXPECT_EQ(children[children.size() - 4], visit.buttons().sirenbutton());
      change("title");
    }
  }
}

// The release box is the loaded image size, larger than the drawn button, edges included.
TEST_F(Buttons, WithinboundsIsTheUnscaledBoxEdgesIncluded) {
  setting("numberofpieces", 16);
  PuzzleVisit& visit = open(1);
  struct Case {
    double x, y;
    bool randomize, back;
  };
  const Case cases[] = {
      {25, 306, true, false},     {61, 289.5, true, false}, {24.9, 306, false, false},
      {43, 322.6, false, false},  {26, 306, true, false},   {411.5, 263, false, true},
      {474.5, 327, false, true},  {415, 295, false, true},  {411.4, 295, false, false},
      {443, 327.1, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(withinbounds(*visit.buttons().randomizebutton(), c.x, c.y), c.randomize)
        << c.x << ", " << c.y;
    EXPECT_EQ(withinbounds(*visit.buttons().backbutton(), c.x, c.y), c.back) << c.x << ", " << c.y;
  }
}

// The press pattern on a plain button of its own, with nothing of a scene around it.
class Press : public ::testing::Test {
 protected:
  Press() {
    button = host.runtime().newImage("randomize.png", 36, 33);
    button->setPosition(43, 306);
    button->setScale(0.8);
    click = host.runtime().service<platform::Sound>().load("button.wav");
    press = scenes::Press(host.runtime(), buttonpress(false), button, {}, &click);
    button->addTouchListener([this](const platform::TouchEvent& e) {
      if (press.touched(e) == PressStep::acts) ++acted;
      return false;
    });
    host.runtime().log().clear();
  }
  platform::HeadlessHost host;
  std::shared_ptr<platform::Image> button;
  platform::SoundHandle click;
  scenes::Press press;
  int acted = 0;
};

TEST_F(Press, ShadesWhileTheFingerIsOnAndActsOnlyOnAReleaseInside) {
  host.down(43, 306);
  EXPECT_DOUBLE_EQ(button->alpha(), 0.5);
  EXPECT_EQ(host.runtime().log().lines(), (std::vector<std::string>{"play button.wav"}));
  host.move(100, 306);
  EXPECT_DOUBLE_EQ(button->alpha(), 1);
  host.move(30, 300);
  EXPECT_DOUBLE_EQ(button->alpha(), 0.5);
  host.up(30, 300);
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(press.active());

  // Slid off and let go outside: nothing, and the alpha of the last move stays.
  host.down(43, 306);
  host.move(200, 200);
  host.up(200, 200);
  EXPECT_EQ(acted, 1);
  EXPECT_DOUBLE_EQ(button->alpha(), 1);
  EXPECT_FALSE(press.active());
}

TEST_F(Press, ACancelledPressKeepsTheButtonPressed) {
  host.down(43, 306);
  host.touch(TouchPhase::cancelled, 43, 306, 0);
  EXPECT_TRUE(press.active());
  EXPECT_DOUBLE_EQ(button->alpha(), 0.5);
  EXPECT_EQ(acted, 0);
  // A touch that begins elsewhere and ends on the button acts only because of that press.
  host.down(200, 200);
  host.up(43, 306);
  EXPECT_EQ(acted, 1);
  host.down(200, 200);
  host.up(43, 306);
  EXPECT_EQ(acted, 1);
}

}  // namespace
}  // namespace quindle::scenes::puzzle
