/*
 * Drives a runtime through a headless host and checks what has happened after an exact number of
 * frames. The clock is virtual: each test sets up timers, transitions, listeners or input, steps
 * the host, then compares a list of events or a property with a result worked out by hand. A frame
 * lasts 1000/30 ms, so 100 ms is three frames, and many of the waits are multiples of that. The
 * last test puts two hosts side by side to show that their runtimes share no state.
 */
#include "platform/runtime.h"

#include <gtest/gtest.h>

#include "platform/host/host.h"
#include "platform/services/devswitches.h"
#include "platform/services/files.h"
#include "platform/services/random.h"
#include "platform/services/store.h"
#include "support/scratch_folder.h"

namespace quindle::platform {
namespace {

// The constructor takes the runtime because service<T>() builds a service from it. The count
// belongs to the process, not to a runtime, so a test that expects exactly 1 relies on nothing
// else making a Counter.
struct Counter {
  explicit Counter(Runtime&) { ++made; }
  static inline int made = 0;
};

class RuntimeTest : public ::testing::Test {
 protected:
  // Must stay above rt, which is bound from it: members are initialised in the order of their
  // declaration.
  HeadlessHost host;
  Runtime& rt = host.runtime();
  std::vector<std::string> events;
};

TEST_F(RuntimeTest, VirtualClockMovesExactlyOneFramePerFrame) {
  host.frames(3);
  EXPECT_DOUBLE_EQ(rt.nowMs(), 100);
  // 4400 ms is 132 frames, which makes 135 with the three before.
  host.advanceMs(4400);
  EXPECT_DOUBLE_EQ(rt.nowMs(), 4500);
  EXPECT_EQ(rt.frameCount(), 135u);
  host.advanceMs(10);  // a part of a frame still takes a whole one
  EXPECT_NEAR(rt.nowMs(), 4533.33, 0.01);
}

TEST_F(RuntimeTest, TimersFireAtTheirDueFrameAndEqualDueTimesInOrderMade) {
  rt.after(100, [&] { events.push_back("b100"); });
  rt.after(50, [&] { events.push_back("a50"); });
  rt.after(100, [&] { events.push_back("c100"); });
  // Due at 60 ms, it would share the 66.7 ms frame with a50 if the cancel had no effect.
  const TimerId cancelled = rt.after(60, [&] { events.push_back("cancelled"); });
  rt.cancelTimer(cancelled);
  rt.cancelTimer(cancelled);  // twice does nothing
  host.frames(1);
  EXPECT_TRUE(events.empty());
  host.frames(1);  // 66.7 ms
  EXPECT_EQ(events, (std::vector<std::string>{"a50"}));
  host.frames(1);  // 100 ms
  EXPECT_EQ(events, (std::vector<std::string>{"a50", "b100", "c100"}));
}

TEST_F(RuntimeTest, RepeatingTimersKeepTheirOwnTimeOverThreeSecondsAt30Fps) {
  int fifty = 0, thrice = 0, stopper = 0;
  // A count of 0 sets no limit. Sixty calls in 3000 ms are possible only if each due time is
  // counted from the one before. Counted from the frame that fired it, a 50 ms timer would run
  // every second frame, 45 times in all.
  rt.every(50, 0, [&] { ++fifty; });
  rt.every(400, 3, [&] { ++thrice; });
  // Captured by reference, since the id is known only once every() has returned; the callback
  // first runs in a later frame.
  TimerId self = 0;
  self = rt.every(100, 0, [&] {
    if (++stopper == 5) rt.cancelTimer(self);  // a timer may cancel itself
  });
  host.advanceMs(3000);
  EXPECT_EQ(fifty, 60);
  EXPECT_EQ(thrice, 3);
  EXPECT_EQ(stopper, 5);
}

TEST_F(RuntimeTest, APausedTimerWaitsWhatItHadLeftFromTheResume) {
  int oneShot = 0, repeating = 0;
  const TimerId once = rt.after(300, [&] { ++oneShot; });
  const TimerId every = rt.every(100, 0, [&] { ++repeating; });
  host.advanceMs(200);
  ASSERT_EQ(repeating, 2);
  // Both have 100 ms left here: the one-shot is due at 300 ms, and the repeating timer, last
  // called at 200 ms, is due then too.
  rt.pauseTimer(once);
  rt.pauseTimer(every);
  host.advanceMs(1000);
  EXPECT_EQ(oneShot, 0);
  EXPECT_EQ(repeating, 2);
  rt.resumeTimer(once);
  rt.resumeTimer(every);
  // Slightly less than 100 ms still takes three whole frames, so both timers come due in the last
  // of them.
  host.advanceMs(100 - 1e-6);
  EXPECT_EQ(oneShot, 1);
  EXPECT_EQ(repeating, 3);
}

TEST_F(RuntimeTest, ATimerMadeByATimerWaitsForTheNextFrame) {
  rt.after(0, [&] {
    events.push_back("first");
    // Already due when it is made, yet held back a frame, so a timer that keeps making zero-delay
    // timers can't trap the runtime inside one frame.
    rt.after(0, [&] { events.push_back("second"); });
  });
  host.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"first"}));
  host.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RuntimeTest, TimersAndTransitionsOfARemovedObjectDoNothing) {
  auto image = rt.newImage(TextureRef{}, {}, 10, 10);
  bool fired = false, completed = false;
  rt.after(
      50, [&] { fired = true; }, image);
  rt.transition(image, {.timeMs = 100, .alpha = 0, .onComplete = [&] { completed = true; }});
  host.frames(1);
  image->removeSelf();
  host.frames(10);
  EXPECT_FALSE(fired);
  EXPECT_FALSE(completed);
  // One frame of the 100 ms fade leaves alpha near 0.67. Had the transition gone on after the
  // removal, it would be 0 by now.
  EXPECT_GT(image->alpha(), 0.5);

  // The same when the object went with its group.
  auto group = rt.newGroup();
  // The test keeps its own pointer to the member, so the object outlives its group; the timer has
  // to stay silent because of the removal, not because the object is gone.
  auto member = rt.newImage(TextureRef{}, {}, 10, 10, group.get());
  rt.after(
      10, [&] { fired = true; }, member);
  group->removeSelf();
  group.reset();
  host.frames(2);
  EXPECT_FALSE(fired);
}

TEST_F(RuntimeTest, TransitionsAreLinearAfterTheirDelayAndComplete) {
  auto image = rt.newImage(TextureRef{}, {}, 10, 10);
  image->setPosition(0, 40);
  int completions = 0;
  rt.transition(
      image,
      {.timeMs = 1000, .delayMs = 500, .rotation = 90, .x = 300, .xScale = 3, .onComplete = [&] {
         ++completions;
       }});
  host.advanceMs(400);
  EXPECT_DOUBLE_EQ(image->x(), 0);
  image->setPosition(100, 40);  // the start values are taken when the delay ends
  // At 1000 ms the transition is 500 ms in, halfway: x runs from 100 to 300 and stands at 200,
  // rotation at 45, xScale between 1 and 3 at 2. Properties not named in the call, y and yScale,
  // stay untouched.
  host.advanceMs(600);
  EXPECT_NEAR(image->x(), 200, 1e-9);
  EXPECT_NEAR(image->rotation(), 45, 1e-9);
  EXPECT_NEAR(image->xScale(), 2, 1e-9);
  EXPECT_DOUBLE_EQ(image->y(), 40);
  EXPECT_DOUBLE_EQ(image->yScale(), 1);
  EXPECT_EQ(completions, 0);
  host.advanceMs(500);
  EXPECT_DOUBLE_EQ(image->x(), 300);
  EXPECT_EQ(completions, 1);
  host.advanceMs(500);
  EXPECT_EQ(completions, 1);
}

TEST_F(RuntimeTest, ACancelledTransitionStopsWhereItIs) {
  auto image = rt.newImage(TextureRef{}, {}, 10, 10);
  bool completed = false;
  const TransitionId id =
      rt.transition(image, {.timeMs = 300, .alpha = 0, .onComplete = [&] { completed = true; }});
  host.advanceMs(100);
  rt.cancelTransition(id);
  const double alpha = image->alpha();
  host.advanceMs(500);
  EXPECT_DOUBLE_EQ(image->alpha(), alpha);
  // 100 of 300 ms had passed, so alpha had lost a third.
  EXPECT_NEAR(alpha, 2.0 / 3, 1e-9);
  EXPECT_FALSE(completed);
}

TEST_F(RuntimeTest, TransitionsEaseAndAllOfAnObjectCanBeCancelledAtOnce) {
  auto eased = rt.newImage(TextureRef{}, {}, 10, 10);
  auto both = rt.newImage(TextureRef{}, {}, 10, 10);
  bool completed = false;
  rt.transition(eased, {.timeMs = 1000, .x = 100, .easing = easing::outQuad});
  rt.transition(both, {.timeMs = 1000, .x = 100, .onComplete = [&] { completed = true; }});
  rt.transition(both, {.timeMs = 1000, .alpha = 0});
  host.advanceMs(500);
  // outQuad at half time gives 1 - 0.5 * 0.5 = 0.75, while the linear default gives 0.5.
  EXPECT_NEAR(eased->x(), 75, 1e-6);
  EXPECT_NEAR(both->x(), 50, 1e-6);
  rt.cancelTransitions(*both);
  host.advanceMs(1000);
  EXPECT_NEAR(both->x(), 50, 1e-6);
  EXPECT_NEAR(both->alpha(), 0.5, 1e-6);
  EXPECT_FALSE(completed);
  EXPECT_NEAR(eased->x(), 100, 1e-6);
  // Whatever a curve does in between, it must start at 0 and end at 1, or a transition would miss
  // its target value.
  for (const Easing e : {easing::linear, easing::inQuad, easing::outQuad, easing::inOutQuad,
                         easing::inOutSine, easing::outBack}) {
    EXPECT_NEAR(e(0), 0, 1e-12);
    EXPECT_NEAR(e(1), 1, 1e-12);
  }
}

TEST_F(RuntimeTest, FrameListenersRunInOrderAndARemovedOneIsNotCalledAgain) {
  ListenerId second = 0;
  const ListenerId first = rt.addFrameListener([&](const FrameEvent&) {
    events.push_back("first");
    // Runs before the second listener's turn in the very first frame, so a removal must count at
    // once, even while the list is being walked.
    rt.removeFrameListener(second);
  });
  second = rt.addFrameListener([&](const FrameEvent&) { events.push_back("second"); });
  ListenerId self = 0;
  self = rt.addFrameListener([&](const FrameEvent&) {
    events.push_back("self");
    rt.removeFrameListener(self);
    rt.removeFrameListener(self);
  });
  host.frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "self", "first"}));
  rt.removeFrameListener(first);
  rt.removeFrameListener(12345);  // never attached: nothing happens
  host.frames(1);
  EXPECT_EQ(events.size(), 3u);
}

TEST_F(RuntimeTest, AFrameRunsInputThenTimersThenTransitionsThenServicesThenListeners) {
  auto image = rt.newImage(TextureRef{}, {}, 480, 320);
  image->setAnchor(0, 0);
  image->addTouchListener([&](const TouchEvent&) {
    events.push_back("touch");
    return true;
  });
  rt.addKeyListener([&](const KeyEvent&) {
    events.push_back("key");
    return true;
  });
  rt.after(0, [&] { events.push_back("timer"); });
  // With no duration it completes in its first frame, which puts all six events into one.
  rt.transition(image,
                {.timeMs = 0, .alpha = 0.5, .onComplete = [&] { events.push_back("transition"); }});
  // Attached before the frame work below, so the expected order shows that the kind of callback
  // decides, not the order of the calls.
  rt.addFrameListener([&](const FrameEvent&) { events.push_back("listener"); });
  rt.addFrameWork([&](const FrameEvent&) { events.push_back("service"); });
  rt.post(TouchInput{TouchPhase::began, 10, 10, 0});
  rt.post(KeyEvent{"back", KeyPhase::down});
  host.frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"touch", "key", "timer", "transition", "service",
                                              "listener"}));
}

TEST_F(RuntimeTest, InputPostedDuringAFrameComesOnceInTheNextOne) {
  rt.addKeyListener([&](const KeyEvent& key) {
    // The first frame reports 1, so the count has already gone up when input is delivered.
    events.push_back(key.name + "@" + std::to_string(rt.frameCount()));
    if (key.name == "a") rt.post(KeyEvent{"b", KeyPhase::down});
    return true;
  });
  rt.post(KeyEvent{"a", KeyPhase::down});
  host.frames(1);
  // Queued behind b, which was posted during frame 1; both arrive in frame 2, and the two frames
  // after it must not deliver them again.
  rt.post(KeyEvent{"c", KeyPhase::down});
  host.frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@2", "c@2"}));
}

TEST_F(RuntimeTest, ServicesAreMadeOnceAndScriptedAnswersComeOldestFirst) {
  auto* a = &rt.service<Counter>();
  auto* b = &rt.service<Counter>();
  EXPECT_EQ(a, b);
  EXPECT_EQ(Counter::made, 1);

  EXPECT_EQ(rt.popScriptedAnswer(), std::nullopt);
  // Pushed in descending order, so neither sorting nor taking the newest first would pass.
  rt.pushScriptedAnswer(2);
  rt.pushScriptedAnswer(1);
  EXPECT_EQ(rt.popScriptedAnswer(), 2);
  EXPECT_EQ(rt.popScriptedAnswer(), 1);
}

TEST_F(RuntimeTest, QuitIsLoggedOnceAndStopsTheFrames) {
  // Asked for before any frame has run, so the count stays at 0.
  rt.requestQuit();
  rt.requestQuit();
  host.frames(5);
  EXPECT_EQ(rt.frameCount(), 0u);
  EXPECT_EQ(rt.log().lines(), (std::vector<std::string>{"quit"}));
}

// What one run of the game holds is its runtime's: a second runtime starts as a new process
// does, even on the same data folder.
TEST(RuntimeState, EachRuntimeHoldsItsOwn) {
  // Declared before the hosts, so it is destroyed after them.
  ScratchFolder folder;
  HeadlessHost first, second;
  for (HeadlessHost* host : {&first, &second}) {
    host->runtime().service<DataFolder>() = DataFolder(folder.path());
  }
  setDevSwitches(first.runtime(), {"startsolved"});
  openBox(first.runtime(), "settings")->store("margin", 12);
  randomSource(first.runtime()).setClockSeed(7);
  randomSource(first.runtime()).seedFromClock();
  randomSource(second.runtime()).seedFromClock();

  EXPECT_TRUE(devSwitch(first.runtime(), "startsolved"));
  EXPECT_FALSE(devSwitch(second.runtime(), "startsolved"));
  EXPECT_NE(openBox(second.runtime(), "settings"), openBox(first.runtime(), "settings"));
  EXPECT_FALSE(openBox(second.runtime(), "settings")->retrieve("margin"));
  // Seeding from a clock set to 7 must give the same first number as a new Random(7). The second
  // runtime was seeded without that setting and must differ.
  EXPECT_EQ(randomSource(first.runtime()).real(), Random(7).real());
  EXPECT_NE(randomSource(second.runtime()).real(), Random(7).real());
}

}  // namespace
}  // namespace quindle::platform
