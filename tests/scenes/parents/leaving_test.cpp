#include <string>

#include "page_fixture.h"
#include "platform/services/native.h"
#include "platform/services/sound.h"
#include "shell/buildsettings.h"

namespace quindle::scenes::parents {
namespace {

constexpr std::string_view kToTitle = "scene title";
constexpr std::string_view kExitAlert = "alert Exit App | NO | YES";
const std::string kWebLink = "link " + std::string(shell::settings::kMakerWebsite);

class PageLeaving : public PageTest {
 protected:
  void back() { host().pressKey("back"); }
  // Runs frames until the page asks for the title, and says when that was.
  double askedForTitleAt() {
    const double limit = host().nowMs() + 1000;
    while (!scenes().changing() && host().nowMs() < limit) host().frames(1);
    return host().nowMs();
  }
  // The page is gone and the title shown.
  void expectBackOnTitle() {
    settle();
    EXPECT_EQ(runtime().currentSceneName(), "title");
    EXPECT_FALSE(scenes().isLoaded(kSceneName));
    EXPECT_FALSE(exists(kSceneName));
    EXPECT_FALSE(exists("gplusbutton"));
  }
};

TEST_F(PageLeaving, TheBackButtonLeavesOnceAfter200Ms) {
  openPage(StoreFlavour::kGoogle, true);
  tap("back");
  const double pressed = host().nowMs();
  EXPECT_EQ(object("back").alpha(), 0.5);
  EXPECT_EQ(logged("stop-all"), 1);
  // Nothing of the page answers while it waits: the Back key, a second tap, a link.
  back();
  tap("back");
  tap("webbutton");
  EXPECT_EQ(logged("play button.wav"), 1);
  EXPECT_EQ(logged(kWebLink), 0);
  EXPECT_EQ(logged(kExitAlert), 0);
  EXPECT_EQ(object("back").alpha(), 0.5);
  EXPECT_EQ(object("webbutton").alpha(), 1);

  const double asked = askedForTitleAt();
  EXPECT_GE(asked, pressed + 200 - 1e-6);
  // A timer fires in the first frame at or after its time.
  EXPECT_LE(asked, pressed + 200 + kFrameMs + 1e-6);
  expectBackOnTitle();
  host().advanceMs(1000);
  EXPECT_EQ(logged(kToTitle), 1);
}

TEST_F(PageLeaving, TheBackKeyLeavesOnceAfter200Ms) {
  for (StoreFlavour flavour : {StoreFlavour::kGoogle, StoreFlavour::kAmazon, StoreFlavour::kSamsung,
                               StoreFlavour::kNook, StoreFlavour::kWindows, StoreFlavour::kOther}) {
    SCOPED_TRACE(testing::Message() << "flavour " << static_cast<int>(flavour));
    openPage(flavour);
    // The page sees the key in the frame that delivers it.
    host().key("back", platform::KeyPhase::down);
    const double pressed = host().nowMs();
    host().key("back", platform::KeyPhase::up);
    EXPECT_EQ(logged("stop-all"), 1);
    EXPECT_EQ(logged(kExitAlert), 0);
    // Within the 200 ms, a tap on the back button and a second press change nothing more.
    tap("back");
    back();
    EXPECT_EQ(logged("play button.wav"), 0);
    const double asked = askedForTitleAt();
    EXPECT_GE(asked, pressed + 200 - 1e-6);
    // A timer fires in the first frame at or after its time.
    EXPECT_LE(asked, pressed + 200 + kFrameMs + 1e-6);
    expectBackOnTitle();
    EXPECT_EQ(logged(kToTitle), 1);
  }
}

TEST_F(PageLeaving, OnAppleOnlyTheBackButtonLeaves) {
  openPage(StoreFlavour::kApple);
  back();
  host().advanceMs(1000);
  EXPECT_EQ(runtime().currentSceneName(), kSceneName);
  EXPECT_EQ(logged(kExitAlert), 0);
  tap("back");
  host().advanceMs(250);
  expectBackOnTitle();
}

TEST_F(PageLeaving, TheBackKeyDuringTheFadeInAsksToLeaveTheApp) {
  startOpening(StoreFlavour::kGoogle);
  host().advanceMs(300);
  back();
  EXPECT_EQ(logged(kExitAlert), 1);
  EXPECT_FALSE(shell::session(runtime()).switchscene);
  settle();
  host().advanceMs(500);
  EXPECT_EQ(runtime().currentSceneName(), kSceneName);
  EXPECT_EQ(logged(kToTitle), 0);
  runtime().pushScriptedAnswer(1);
  host().frames(1);
  EXPECT_FALSE(platform::native(runtime()).alertShowing());
  EXPECT_FALSE(runtime().quitRequested());
  // The page answers as ever once the alert is gone.
  tap("webbutton");
  EXPECT_EQ(logged(kWebLink), 1);
}

TEST_F(PageLeaving, TheBackKeyWhileAControlIsHeldLeavesAndTheReleaseDoesNothing) {
  openPage(StoreFlavour::kGoogle);
  DisplayObject& web = object("webbutton");
  host().down(web.x(), web.y());
  back();
  EXPECT_EQ(web.alpha(), 0.5);
  host().up(web.x(), web.y());
  EXPECT_EQ(web.alpha(), 0.5);
  EXPECT_EQ(logged(kWebLink), 0);
  host().advanceMs(250);
  expectBackOnTitle();
  EXPECT_EQ(logged(kToTitle), 1);
}

TEST_F(PageLeaving, LeavingStopsEverySoundAndFreesOnlyThePagesOwn) {
  openPage(StoreFlavour::kGoogle);
  auto& sound = runtime().service<platform::Sound>();
  platform::SoundHandle chime = sound.load("chime.wav");
  tap("back");
  EXPECT_EQ(logged("stop-all"), 1);
  host().advanceMs(1300);
  expectBackOnTitle();
  EXPECT_FALSE(chime->freed());
  sound.free(chime);
}

TEST_F(PageLeaving, EveryVisitBuildsThePageAfresh) {
  openPage(StoreFlavour::kNook);
  tap("moremerrow");
  host().advanceMs(700);
  EXPECT_EQ(object("merrow1").alpha(), 1);
  tap("back");
  host().advanceMs(250);
  expectBackOnTitle();
  // What the gone visit wired hears nothing more.
  shell::session(runtime()).switchscene = true;
  host().frames(2);
  shell::session(runtime()).switchscene = false;

  ASSERT_TRUE(scenes().gotoScene(kSceneName));
  settle();
  EXPECT_EQ(object("merrow1").alpha(), 0);
  EXPECT_EQ(object("back").alpha(), 1);
  takeLog();
  tap("webbutton");
  EXPECT_EQ(logged(kWebLink), 1);
  EXPECT_EQ(logged("play button.wav"), 1);
  back();
  host().advanceMs(250);
  expectBackOnTitle();
  EXPECT_EQ(logged(kToTitle), 1);
}

}  // namespace
}  // namespace quindle::scenes::parents
