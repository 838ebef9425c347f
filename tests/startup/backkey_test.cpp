/*
 * Launches the game on a virtual clock and checks what a Back press does at each stage. During the
 * splash and on a puzzle, a press raises the session's switchscene flag, which a timer lowers
 * after about 350 ms. On the title, and in a crossfade to or from it, a press raises the exit
 * alert instead. Each test launches first and then runs frames up to a given time, because timers,
 * scene changes and alert answers move on as frames run.
 */
#include <gtest/gtest.h>

#include "launch_fixture.h"
#include "platform/services/native.h"
#include "platform/services/scenes.h"
#include "shell/globals.h"

namespace quindle::startup {
namespace {

using platform::KeyPhase;
using shell::session;
using shell::StoreFlavour;

// The log line that logged() counts. Its button order gives the numbers answer() takes: 1 is NO, 2
// is YES.
constexpr std::string_view kExitAlert = "alert Exit App | NO | YES";
// A timer fires in the first frame at or after its time.
constexpr double kFrameMs = platform::BuildConfig::frameMs;

class EmptyScene : public platform::SceneModule {
 public:
  std::shared_ptr<platform::Group> create(platform::Runtime& runtime) override {
    return runtime.newGroup();
  }
};

class BackKeyTest : public testing::LaunchTest {
 protected:
  platform::SceneManager& scenes() { return runtime().service<platform::SceneManager>(); }
  // Call it after launch(), which makes a fresh host: a module registered earlier would not be in
  // the runtime under test.
  void addPuzzle() {
    scenes().registerModule("puzzle1", [] { return std::make_unique<EmptyScene>(); });
  }
  // Through the key listener the start-up installed, as the device sends it.
  void back(KeyPhase phase = KeyPhase::down) { host().key("back", phase); }
  void answer(int button) {
    runtime().pushScriptedAnswer(button);
    host().frames(1);
  }
};

TEST_F(BackKeyTest, DuringTheSplashRaisesTheFlagAndChangesNothingOnScreen) {
  launch();
  runUntil(1000);
  EXPECT_FALSE(session(runtime()).switchscene);
  host().frames(1);
  // Taken right before the press with no frame in between, so the splash's own animation cannot
  // make the two trees differ.
  const std::string before = host().describeTree();
  EXPECT_TRUE(onKeyEvent(runtime(), {"back", KeyPhase::down}));
  EXPECT_TRUE(session(runtime()).switchscene);
  EXPECT_EQ(host().describeTree(), before);
  const double pressed = host().nowMs();
  runUntil(pressed + 340);
  EXPECT_TRUE(session(runtime()).switchscene);
  // The extra frame is needed because the timer may fire up to one frame after its 350 ms are
  // over.
  runUntil(pressed + 350 + kFrameMs);
  EXPECT_FALSE(session(runtime()).switchscene);
  EXPECT_EQ(logged(kExitAlert), 0);
  EXPECT_FALSE(runtime().quitRequested());
  EXPECT_EQ(runtime().currentSceneName(), "");
}

TEST_F(BackKeyTest, SecondPressWithinTheTimeDoesNotLengthenIt) {
  launch();
  runUntil(1000);
  back();
  const double first = host().nowMs();
  EXPECT_TRUE(session(runtime()).switchscene);
  // A press at 200 that restarted the time would hold the flag until 550, and the check just after
  // 350 would fail. The last check, at 600, lies past 550 too.
  runUntil(first + 200);
  back();
  runUntil(first + 340);
  EXPECT_TRUE(session(runtime()).switchscene);
  runUntil(first + 350 + kFrameMs);
  EXPECT_FALSE(session(runtime()).switchscene);
  runUntil(first + 600);
  EXPECT_FALSE(session(runtime()).switchscene);
}

TEST_F(BackKeyTest, OnTheTitleEveryPressAsksAndOnlyYesQuits) {
  launch();
  runUntil(6000);
  back();
  EXPECT_EQ(logged(kExitAlert), 1);
  EXPECT_FALSE(session(runtime()).switchscene);
  answer(1);
  EXPECT_FALSE(platform::native(runtime()).alertShowing());
  EXPECT_FALSE(runtime().quitRequested());
  EXPECT_EQ(runtime().currentSceneName(), "title");

  back(KeyPhase::up);
  EXPECT_EQ(logged(kExitAlert), 1);
  back();
  EXPECT_EQ(logged(kExitAlert), 2);
  answer(2);
  EXPECT_TRUE(runtime().quitRequested());
}

TEST_F(BackKeyTest, AnAlertPutAwayWithoutAnAnswerQuitsNothing) {
  launch();
  runUntil(6000);
  back();
  // Without an alert on screen, the next press would raise one instead of putting one away.
  ASSERT_TRUE(platform::native(runtime()).alertShowing());
  // The Back key puts the panel away: an outcome that is no click.
  back();
  host().frames(1);
  EXPECT_FALSE(platform::native(runtime()).alertShowing());
  EXPECT_FALSE(runtime().quitRequested());
  EXPECT_EQ(logged(kExitAlert), 1);
}

TEST_F(BackKeyTest, AsksDuringEveryCrossfadeToOrFromTheTitle) {
  launch();
  addPuzzle();
  runUntil(4600);
  ASSERT_TRUE(scenes().changing());
  back();
  EXPECT_EQ(logged(kExitAlert), 1) << "the splash's change to the title";
  answer(1);

  runUntil(6000);
  ASSERT_TRUE(scenes().gotoScene("puzzle1"));
  host().frames(2);
  ASSERT_TRUE(scenes().changing());
  back();
  EXPECT_EQ(logged(kExitAlert), 2) << "the title's change to a puzzle";
  EXPECT_FALSE(session(runtime()).switchscene);
  answer(1);

  runUntil(host().nowMs() + 1100);
  ASSERT_FALSE(scenes().isLoaded("title"));
  back();
  EXPECT_EQ(logged(kExitAlert), 2) << "a puzzle goes back on its own";
  EXPECT_TRUE(session(runtime()).switchscene);

  // Longer than the 350 ms the flag stays up, so the press on the puzzle has run its course before
  // the next change starts.
  runUntil(host().nowMs() + 400);
  ASSERT_TRUE(scenes().gotoScene("title"));
  host().frames(2);
  ASSERT_TRUE(scenes().changing());
  back();
  EXPECT_EQ(logged(kExitAlert), 3) << "a puzzle's change to the title";
  EXPECT_FALSE(runtime().quitRequested());
}

TEST_F(BackKeyTest, OtherKeysAndBackGoingUpAreLeftToTheSystem) {
  // Names match exactly, including case: "Back" and an empty name are not "back".
  const platform::KeyEvent keys[] = {{"back", KeyPhase::up},       {"volumeUp", KeyPhase::down},
                                     {"volumeDown", KeyPhase::up}, {"escape", KeyPhase::down},
                                     {"Back", KeyPhase::down},     {"", KeyPhase::down}};
  launch();
  for (double at : {1000.0, 6000.0}) {
    runUntil(at);
    for (const auto& key : keys) {
      EXPECT_FALSE(onKeyEvent(runtime(), key)) << key.name << " at " << at;
      host().frames(1);
      EXPECT_FALSE(session(runtime()).switchscene) << key.name;
    }
  }
  EXPECT_EQ(logged(kExitAlert), 0);
}

TEST_F(BackKeyTest, AppleBuildListensToNoKey) {
  launch(launchOn(StoreFlavour::kApple));
  runUntil(1000);
  // Sent through the host, since a direct call of onKeyEvent would pass by the question of whether
  // the start-up installed a listener.
  back();
  EXPECT_FALSE(session(runtime()).switchscene);
  runUntil(6000);
  back();
  EXPECT_EQ(logged(kExitAlert), 0);
  EXPECT_FALSE(runtime().quitRequested());
}

}  // namespace
}  // namespace quindle::startup
