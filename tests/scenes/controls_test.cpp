#include "scenes/controls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/host/host.h"

namespace quindle::scenes {
namespace {

using platform::TouchPhase;

// A control at (100, 100), 40 by 30 as loaded and drawn at half that size.
constexpr double kX = 100, kY = 100;
constexpr double kOutX = 200, kOutY = 200;
// Where the release box reaches past the drawn control.
constexpr double kBoxOnlyX = kX + 15, kBoxOnlyY = kY - 10;

TEST(Withinbounds, IsTheUnscaledBoxCentredOnThePositionEdgesIncluded) {
  platform::HeadlessHost host;
  auto control = host.runtime().newImage("randomize.png", 40, 30);
  control->setPosition(kX, kY);
  control->setScale(0.5);
  struct Case {
    double x, y;
    bool inside;
  };
  const Case cases[] = {
      {100, 100, true},   {80, 85, true},      {120, 115, true},   {80, 115, true},
      {79.9, 100, false}, {120.1, 100, false}, {100, 84.9, false}, {100, 115.1, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(withinbounds(*control, c.x, c.y), c.inside) << c.x << ", " << c.y;
  }
}

enum class Finger { downIn, downOut, moveOut, moveIn, upIn, upOut, cancel };

struct Sequence {
  const char* name;
  std::vector<Finger> fingers;
};

const Sequence kReleasedInside{"released inside", {Finger::downIn, Finger::upIn}};
const Sequence kSlidOffAndReleased{"slid off and released",
                                   {Finger::downIn, Finger::moveOut, Finger::upOut}};
const Sequence kSlidBackAndReleased{
    "slid off, back and released", {Finger::downIn, Finger::moveOut, Finger::moveIn, Finger::upIn}};
const Sequence kReleasedOutside{"released outside without a move", {Finger::downIn, Finger::upOut}};
const Sequence kCancelled{"cancelled", {Finger::downIn, Finger::cancel}};
const Sequence kReleasedWithoutPress{"begun elsewhere, released inside",
                                     {Finger::downOut, Finger::upIn}};
const Sequence kCancelledWithoutPress{"begun elsewhere, cancelled inside",
                                      {Finger::downOut, Finger::cancel}};

struct Row {
  const char* name;
  PressOptions options;
  const Sequence* sequence;
  std::vector<PressStep> steps;
  double alpha;
  bool active;
};

constexpr PressOptions kButton{
    .acts = Acts::onReleaseInside, .shade = Shade::whileInside, .cancelKeepsPressedLook = true};
constexpr PressOptions kAnywhere{.acts = Acts::onReleaseAnywhere, .shade = Shade::whilePressed};
constexpr PressOptions kTile{.acts = Acts::onReleaseAnywhere, .shade = Shade::never};
constexpr PressOptions kHold{.acts = Acts::onHold, .shade = Shade::whileInside};
constexpr PressOptions kPicture{.acts = Acts::onReleaseOfItsPress, .shade = Shade::whilePressed};

using S = PressStep;

const std::vector<Row>& rows() {
  static const std::vector<Row> table = {
      {"button", kButton, &kReleasedInside, {S::pressed, S::acts}, 0.5, false},
      {"button", kButton, &kSlidOffAndReleased, {S::pressed, S::slidOff, S::ended}, 1, false},
      {"button",
       kButton,
       &kSlidBackAndReleased,
       {S::pressed, S::slidOff, S::slidOn, S::acts},
       0.5,
       false},
      {"button", kButton, &kReleasedOutside, {S::pressed, S::ended}, 0.5, false},
      {"button", kButton, &kCancelled, {S::pressed, S::none}, 0.5, true},
      {"button", kButton, &kReleasedWithoutPress, {S::none}, 1, false},

      {"anywhere", kAnywhere, &kReleasedInside, {S::pressed, S::acts}, 0.5, false},
      {"anywhere", kAnywhere, &kSlidOffAndReleased, {S::pressed, S::slidOff, S::acts}, 0.5, false},
      {"anywhere",
       kAnywhere,
       &kSlidBackAndReleased,
       {S::pressed, S::slidOff, S::slidOn, S::acts},
       0.5,
       false},
      {"anywhere", kAnywhere, &kReleasedOutside, {S::pressed, S::acts}, 0.5, false},
      {"anywhere", kAnywhere, &kCancelled, {S::pressed, S::acts}, 0.5, false},
      {"anywhere", kAnywhere, &kReleasedWithoutPress, {S::acts}, 1, false},

      {"tile", kTile, &kSlidOffAndReleased, {S::pressed, S::slidOff, S::acts}, 1, false},
      {"tile", kTile, &kCancelled, {S::pressed, S::acts}, 1, false},

      {"hold", kHold, &kReleasedInside, {S::pressed, S::ended}, 0.5, false},
      {"hold", kHold, &kSlidOffAndReleased, {S::pressed, S::slidOff, S::ended}, 1, false},
      {"hold",
       kHold,
       &kSlidBackAndReleased,
       {S::pressed, S::slidOff, S::slidOn, S::ended},
       0.5,
       false},
      {"hold", kHold, &kReleasedOutside, {S::pressed, S::ended}, 0.5, false},
      {"hold", kHold, &kCancelled, {S::pressed, S::ended}, 0.5, false},
      {"hold", kHold, &kReleasedWithoutPress, {S::ended}, 1, false},

      {"picture", kPicture, &kReleasedInside, {S::pressed, S::acts}, 0.5, false},
      {"picture", kPicture, &kSlidOffAndReleased, {S::pressed, S::slidOff, S::acts}, 0.5, false},
      {"picture", kPicture, &kReleasedOutside, {S::pressed, S::acts}, 0.5, false},
      {"picture", kPicture, &kCancelled, {S::pressed, S::ended}, 0.5, false},
      {"picture", kPicture, &kReleasedWithoutPress, {S::none}, 1, false},
      {"picture", kPicture, &kCancelledWithoutPress, {S::none}, 1, false},
  };
  return table;
}

// Each row plays its touch sequence on a fresh control and reads what the press said, how the
// control looks, whether the press is still under way, and that no touch holds the focus.
TEST(ControlPress, EachOptionAnswersEachTouchSequence) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(std::string(row.name) + ": " + row.sequence->name);
    platform::HeadlessHost host;
    platform::Runtime& runtime = host.runtime();
    std::shared_ptr<platform::Image> control = runtime.newImage("randomize.png", 40, 30);
    control->setPosition(kX, kY);
    control->setScale(0.5);
    const platform::SoundHandle click = runtime.service<platform::Sound>().load("button.wav");
    Press press(runtime, row.options, control, {}, &click);
    std::vector<PressStep> steps;
    control->addTouchListener([&](const platform::TouchEvent& event) {
      steps.push_back(press.touched(event));
      return true;
    });
    runtime.log().clear();
    int presses = 0;
    for (Finger finger : row.sequence->fingers) {
      switch (finger) {
        case Finger::downIn:
          host.down(kX, kY);
          ++presses;
          break;
        case Finger::downOut:
          host.down(kOutX, kOutY);
          break;
        case Finger::moveOut:
          host.move(kOutX, kOutY);
          break;
        case Finger::moveIn:
          host.move(kBoxOnlyX, kBoxOnlyY);
          break;
        case Finger::upIn:
          host.up(kX - 5, kY + 5);
          break;
        case Finger::upOut:
          host.up(kOutX, kOutY);
          break;
        case Finger::cancel:
          host.touch(TouchPhase::cancelled, kX, kY, 0);
          break;
      }
    }
    EXPECT_EQ(steps, row.steps);
    EXPECT_DOUBLE_EQ(control->alpha(), row.alpha);
    EXPECT_EQ(press.active(), row.active);
    EXPECT_EQ(runtime.touches().focus(), nullptr);
    EXPECT_EQ(runtime.log().lines(),
              std::vector<std::string>(static_cast<std::size_t>(presses), "play button.wav"));
  }
}

// The look may be more than the control, a dropped press acts on no release, and a freed click
// is never played.
TEST(ControlPress, DimsItsWholeLookForgetsADroppedPressAndPlaysNoFreedClick) {
  platform::HeadlessHost host;
  platform::Runtime& runtime = host.runtime();
  auto control = runtime.newImage("randomize.png", 40, 30);
  control->setPosition(kX, kY);
  auto label = runtime.newImage("randomize.png", 40, 30);
  label->setPosition(kX, kY + 40);
  platform::SoundHandle click = runtime.service<platform::Sound>().load("button.wav");
  Press press(runtime, kButton, control, {control, label}, &click);
  std::vector<PressStep> steps;
  control->addTouchListener([&](const platform::TouchEvent& event) {
    steps.push_back(press.touched(event));
    return true;
  });

  host.down(kX, kY);
  EXPECT_DOUBLE_EQ(control->alpha(), 0.5);
  EXPECT_DOUBLE_EQ(label->alpha(), 0.5);
  host.move(kOutX, kOutY);
  EXPECT_DOUBLE_EQ(label->alpha(), 1);
  press.drop();
  host.up(kX, kY);
  EXPECT_EQ(steps, (std::vector<PressStep>{S::pressed, S::slidOff, S::none}));

  runtime.service<platform::Sound>().free(click);
  runtime.log().clear();
  host.down(kX, kY);
  EXPECT_TRUE(press.active());
  EXPECT_TRUE(runtime.log().lines().empty());
}

// A control answers only while attached and then once, however often it is attached; defined
// anew or given another object it lets go of its old listener, so no handler runs twice.
TEST(Control, AnswersOnceWhileAttachedAndLetsGoOfItsOldListener) {
  platform::HeadlessHost host;
  platform::Runtime& runtime = host.runtime();
  auto object = runtime.newImage("randomize.png", 40, 30);
  object->setPosition(kX, kY);
  std::vector<std::string> heard;
  Control control;
  const auto define = [&](std::string name) {
    control.define(runtime, kButton, object, [&, name](const platform::TouchEvent& event) {
      if (control.press().touched(event) == PressStep::acts) heard.push_back(name);
      return true;
    });
  };
  define("first");
  EXPECT_EQ(control.object(), object);
  host.tap(kX, kY);
  EXPECT_FALSE(control.attached());
  EXPECT_TRUE(heard.empty());

  control.attach();
  control.attach();
  host.tap(kX, kY);
  EXPECT_EQ(heard, std::vector<std::string>{"first"});

  define("second");
  EXPECT_FALSE(control.attached());
  EXPECT_FALSE(object->hasTouchListeners());
  control.attach();
  host.tap(kX, kY);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

  auto other = runtime.newImage("randomize.png", 40, 30);
  control.setObject(other);
  EXPECT_EQ(control.object(), other);
  EXPECT_FALSE(object->hasTouchListeners());
  control.attach();
  EXPECT_FALSE(other->hasTouchListeners());
  control.detach();
  control.detach();
  EXPECT_FALSE(control.attached());
}

}  // namespace
}  // namespace quindle::scenes
