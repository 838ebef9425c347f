/*
 * Checks the touch helpers of the scenes on a headless host: the release box, a press, a drag and
 * a control that manages its listener. Touches go in through the host, a listener on the object
 * hands its events to Press or Drag, and the steps they return are compared with the expected
 * ones. The press and drag tables pair a set of options with a touch sequence or a starting state.
 * Each of their rows builds a new host, so focus, sound log and positions do not carry over.
 */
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

// Scaling changes only the drawing: at 0.5 the picture is 20 by 15, but the box keeps its 40 by 30
// and reaches 20 and 15 from the centre.
TEST(Withinbounds, IsTheUnscaledBoxCentredOnThePositionEdgesIncluded) {
  platform::HeadlessHost host;
  auto control = host.runtime().newImage("randomize.png", 40, 30);
  control->setPosition(kX, kY);
  control->setScale(0.5);
  struct Case {
    double x, y;
    bool inside;
  };
  // The corners, such as 100 - 20 = 80 and 100 - 15 = 85, count as inside. The last four points
  // each lie 0.1 past one edge.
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
// With no move in between, the press is not told that the finger left. A Shade::whileInside
// control therefore ends at alpha 0.5 here, but at 1 after kSlidOffAndReleased.
const Sequence kReleasedOutside{"released outside without a move", {Finger::downIn, Finger::upOut}};
const Sequence kCancelled{"cancelled", {Finger::downIn, Finger::cancel}};
// The control misses the down at (200, 200), so the release is the first event it hears and a row
// expects a single step.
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

// A release inside acts, one outside only ends the press. A cancel gives the step none, keeps
// alpha at 0.5 and leaves the press active.
constexpr PressOptions kButton{
    .acts = Acts::onReleaseInside, .shade = Shade::whileInside, .cancelKeepsPressedLook = true};
// Acts on a release inside or outside, on a cancel, and even on a release whose press began
// elsewhere.
constexpr PressOptions kAnywhere{.acts = Acts::onReleaseAnywhere, .shade = Shade::whilePressed};
constexpr PressOptions kTile{.acts = Acts::onReleaseAnywhere, .shade = Shade::never};
// No sequence yields acts: a release and a cancel both give ended, even without a press. The look
// follows the finger, 1 when it slides off and 0.5 when it slides back.
constexpr PressOptions kHold{.acts = Acts::onHold, .shade = Shade::whileInside};
// Acts wherever the finger lifts, but only if the press began on it: downOut then upIn gives none,
// where kAnywhere acts. A cancel of its own press gives ended.
constexpr PressOptions kPicture{.acts = Acts::onReleaseOfItsPress, .shade = Shade::whilePressed};

using S = PressStep;

// Letting go does not restore the look, so a button released inside still reads 0.5. An alpha of 1
// stands for a finger that slid off, no press at all, or an option that never dims.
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
    // The empty list makes the control itself the look to dim. The click is passed by address and
    // declared first, so it outlives the press.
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
          // (115, 90) lies beside the drawing, which ends at 110 and 92.5, yet in the release box,
          // so the press must answer slidOn.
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
    // One play line for each down on the control and nothing for a slide, release or cancel.
    // Without such a down the log must be empty.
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
  // The release is inside the box, where a button would act, but the dropped press answers none.
  host.up(kX, kY);
  EXPECT_EQ(steps, (std::vector<PressStep>{S::pressed, S::slidOff, S::none}));

  runtime.service<platform::Sound>().free(click);
  // Cleared after the free, so a click from the next press would be the only line. The press
  // itself must still start.
  runtime.log().clear();
  host.down(kX, kY);
  EXPECT_TRUE(press.active());
  EXPECT_TRUE(runtime.log().lines().empty());
}

// The drags of the game: a piece, an egg, the layout tool's object and chick 3's pop.
struct DragKind {
  DragFocus focus;
  bool raises;
  // When false, the drag gets a null slideOnPicksUp, and a finger sliding on does not pick the
  // object up.
  bool hasflag;
};
constexpr DragKind kPieceDrag{DragFocus::everyTouch, true, true};
constexpr DragKind kEggDrag{DragFocus::pressingTouchOnly, true, true};
constexpr DragKind kToolDrag{DragFocus::pressingTouchOnly, true, false};
constexpr DragKind kPopDrag{DragFocus::none, false, true};

// A drag of an object in a group below a sibling: the finger goes down on it, or elsewhere and
// slides onto it, then moves by (10, 5) over it and lets go there. Each row reads what the drag
// said, where the object ends, whether the pick-up took the focus and raised it, and the slide-on
// flag left behind; no touch holds the focus once it is let go.
TEST(ControlDrag, EachOptionPicksUpFollowsAndLetsGo) {
  struct Row {
    const char* name;
    DragKind kind;
    // flag is the slide-on flag before the touch, and slides means the finger goes down elsewhere
    // first.
    bool flag, slides, picksup;
  };
  const Row rows[] = {
      {"piece begun on it, another held", kPieceDrag, false, false, true},
      {"piece slid onto, none held", kPieceDrag, true, true, true},
      {"piece slid onto, one held", kPieceDrag, false, true, false},
      {"egg slid onto after a release", kEggDrag, true, true, true},
      {"egg slid onto before any release", kEggDrag, false, true, false},
      {"layout tool begun on it", kToolDrag, false, false, true},
      {"layout tool slid onto", kToolDrag, true, true, false},
      {"pop slid onto after a release", kPopDrag, true, true, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    platform::HeadlessHost host;
    platform::Runtime& runtime = host.runtime();
    auto group = runtime.newGroup();
    auto object = runtime.newImage("randomize.png", 40, 30, group.get());
    object->setPosition(kX, kY);
    // Added later, the sibling lies on top, which makes raising the object visible. It spans 245
    // to 275 down, clear of the touch at (200, 200).
    runtime.newImage("randomize.png", 40, 30, group.get())->setPosition(kOutX, kOutY + 60);
    bool flag = row.flag;
    Drag drag(runtime,
              {.focus = row.kind.focus,
               .raises = row.kind.raises,
               .slideOnPicksUp = row.kind.hasflag ? &flag : nullptr},
              object);
    std::vector<DragStep> steps;
    bool focused = false, raised = false;
    object->addTouchListener([&](const platform::TouchEvent& event) {
      steps.push_back(drag.touched(event));
      // Read at the pick-up, because the focus is gone again once the finger is up.
      if (steps.back() == DragStep::pickedUp) {
        focused = runtime.touches().focus() == object;
        raised = group->children().back() == object;
      }
      return true;
    });
    if (row.slides) {
      // Nothing lies at (200, 200), so the move is the first event the object hears. Both branches
      // therefore expect three steps.
      host.down(kOutX, kOutY);
      host.move(kX, kY);
    } else {
      host.down(kX, kY);
    }
    // Even an object that stayed put still covers (110, 105), as it reaches 120 and 115. Rows
    // without focus or pick-up thus hear the move and the release too.
    host.move(kX + 10, kY + 5);
    host.up(kX + 10, kY + 5);
    using D = DragStep;
    EXPECT_EQ(steps, row.picksup ? (std::vector<D>{D::pickedUp, D::followed, D::released})
                                 : (std::vector<D>{D::none, D::none, D::none}));
    EXPECT_DOUBLE_EQ(object->x(), row.picksup ? kX + 10 : kX);
    EXPECT_DOUBLE_EQ(object->y(), row.picksup ? kY + 5 : kY);
    EXPECT_EQ(focused, row.picksup && row.kind.focus != DragFocus::none);
    EXPECT_EQ(raised, row.picksup && row.kind.raises);
    // A completed drag leaves its flag true: the first row goes from false to true. Without a
    // pick-up, or without a flag as for the layout tool, the value stays.
    EXPECT_EQ(flag, row.flag || (row.kind.hasflag && row.picksup));
    EXPECT_FALSE(drag.active());
    EXPECT_EQ(runtime.touches().focus(), nullptr);
  }
}

// The focus of every touch outlasts the touch until the drag lets go: an object that stops
// listening at its pick-up (as chick 3 does at its pop) would keep the next touch from another
// object. The pressing touch's focus ends with that touch.
TEST(ControlDrag, TheFocusOfEveryTouchOutlastsItsTouchThePressingTouchsEndsWithIt) {
  for (const DragFocus focus : {DragFocus::everyTouch, DragFocus::pressingTouchOnly}) {
    const bool every = focus == DragFocus::everyTouch;
    SCOPED_TRACE(every ? "every touch" : "the pressing touch");
    platform::HeadlessHost host;
    platform::Runtime& runtime = host.runtime();
    auto object = runtime.newImage("randomize.png", 40, 30);
    object->setPosition(kX, kY);
    auto other = runtime.newImage("randomize.png", 40, 30);
    other->setPosition(kOutX, kOutY);
    Drag drag(runtime, {.focus = focus}, object);
    platform::ListenerId id = 0;
    id = object->addTouchListener([&](const platform::TouchEvent& event) {
      // From here on the drag hears nothing, not even the release, so it is still active after the
      // tap in both cases.
      if (drag.touched(event) == DragStep::pickedUp) object->removeTouchListener(id);
      return true;
    });
    int otherheard = 0;
    other->addTouchListener([&](const platform::TouchEvent&) {
      ++otherheard;
      return true;
    });
    host.tap(kX, kY);
    EXPECT_TRUE(drag.active());
    EXPECT_EQ(runtime.touches().focus() == object, every);
    host.tap(kOutX, kOutY);
    // A tap is a down and an up, so the other object hears 2 events, or none while the old focus
    // takes them.
    EXPECT_EQ(otherheard, every ? 0 : 2);
  }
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
    // name is copied into the handler, as define's parameter is gone by the time a touch calls it.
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
  // Two attaches add one listener; a second one would have put "first" in twice.
  EXPECT_EQ(heard, std::vector<std::string>{"first"});

  define("second");
  // Defining anew also detaches, so attach has to be called again before the new handler answers.
  EXPECT_FALSE(control.attached());
  EXPECT_FALSE(object->hasTouchListeners());
  control.attach();
  host.tap(kX, kY);
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "second"}));

  auto other = runtime.newImage("randomize.png", 40, 30);
  control.setObject(other);
  EXPECT_EQ(control.object(), other);
  EXPECT_FALSE(object->hasTouchListeners());
  // After setObject an attach adds no listener to the new object; the handlers in this test come
  // in through define.
  control.attach();
  EXPECT_FALSE(other->hasTouchListeners());
  control.detach();
  control.detach();
  EXPECT_FALSE(control.attached());
}

}  // namespace
}  // namespace quindle::scenes
