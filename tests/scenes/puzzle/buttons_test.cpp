#include "scenes/puzzle/buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host.h"

namespace quindle::scenes::puzzle {
namespace {

using platform::HeadlessHost;
using platform::TouchPhase;

TEST(Buttons, AreMadeWhereTheyBelongAndOnlyShownWhenTheyAct) {
  HeadlessHost host;
  for (int count : {9, 12, 16, 20, 24}) {
    Buttons b;
    b.make(host.runtime(), count, platform::Tint{0.5, 0.5, 0.5});
    EXPECT_DOUBLE_EQ(b.randomizebutton->alpha(), count < 13 ? 0 : 1) << count;
    EXPECT_EQ(b.backbutton->tint(), (platform::Tint{0.5, 0.5, 0.5}));
    EXPECT_DOUBLE_EQ(b.backbutton->xScale(), 0.7);
    EXPECT_DOUBLE_EQ(b.randomizebutton->xScale(), 0.8);
    EXPECT_DOUBLE_EQ(b.sirenbutton->alpha(), 0);
    EXPECT_DOUBLE_EQ(b.hornbutton->alpha(), 0);
    EXPECT_FALSE(b.sirenbutton->hasTouchListeners() || b.hornbutton->hasTouchListeners());
  }
  Buttons plain;
  plain.make(host.runtime(), 9, std::nullopt);
  EXPECT_EQ(plain.backbutton->tint(), platform::Tint{});
}

// The release box is the loaded image size, larger than the drawn button, edges included.
TEST(Buttons, WithinboundsIsTheUnscaledBoxEdgesIncluded) {
  HeadlessHost host;
  Buttons b;
  b.make(host.runtime(), 16, std::nullopt);
  struct Case {
    double x, y;
    bool randomize, back;
  };
  const Case cases[] = {
      {25, 306, true, false},     {61, 289.5, true, false},   {24.9, 306, false, false},
      {43, 322.6, false, false},  {26, 306, true, false},     {411.5, 263, false, true},
      {474.5, 327, false, true},  {415, 295, false, true},    {411.4, 295, false, false},
      {443, 327.1, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(withinbounds(*b.randomizebutton, c.x, c.y), c.randomize) << c.x << ", " << c.y;
    EXPECT_EQ(withinbounds(*b.backbutton, c.x, c.y), c.back) << c.x << ", " << c.y;
  }
}

class Press : public ::testing::Test {
 protected:
  Press() {
    b.make(host.runtime(), 16, std::nullopt);
    click = host.runtime().service<platform::Sound>().load("button.wav");
    b.randomizebutton->addTouchListener([this](const platform::TouchEvent& e) {
      if (buttontouched(host.runtime(), *b.randomizebutton, b.randomizeActive, e, click, false)) {
        ++acted;
      }
      return false;
    });
    host.runtime().log().clear();
  }
  HeadlessHost host;
  Buttons b;
  platform::SoundHandle click;
  int acted = 0;
};

TEST_F(Press, ShadesWhileTheFingerIsOnAndActsOnlyOnAReleaseInside) {
  host.down(43, 306);
  EXPECT_DOUBLE_EQ(b.randomizebutton->alpha(), 0.5);
  EXPECT_EQ(host.runtime().log().lines(), (std::vector<std::string>{"play button.wav"}));
  host.move(100, 306);
  EXPECT_DOUBLE_EQ(b.randomizebutton->alpha(), 1);
  host.move(30, 300);
  EXPECT_DOUBLE_EQ(b.randomizebutton->alpha(), 0.5);
  host.up(30, 300);
  EXPECT_EQ(acted, 1);
  EXPECT_FALSE(b.randomizeActive);

  // Slid off and let go outside: nothing, and the alpha of the last move stays.
  host.down(43, 306);
  host.move(200, 200);
  host.up(200, 200);
  EXPECT_EQ(acted, 1);
  EXPECT_DOUBLE_EQ(b.randomizebutton->alpha(), 1);
  EXPECT_FALSE(b.randomizeActive);
}

TEST_F(Press, ACancelledPressKeepsTheButtonPressed) {
  host.down(43, 306);
  host.touch(TouchPhase::cancelled, 43, 306, 0);
  EXPECT_TRUE(b.randomizeActive);
  EXPECT_DOUBLE_EQ(b.randomizebutton->alpha(), 0.5);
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
