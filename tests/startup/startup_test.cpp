/*
 * Drives whole launches on a simulated clock: the splash with its fade and blinks, the hand-over
 * to the title at 4500 ms, and what a launch leaves in the settings box and the rating file. After
 * a launch, runUntil() moves the clock on, and the stage, the log lines and the files tell what
 * happened. The timeline test puts ProbeModule in the title's place, because the order of steps
 * around the hand-over shows only from inside its create(). Files outlive a launch within a test,
 * so launching again shows what the player would find next time.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "launch_fixture.h"
#include "platform/host/touchpoints.h"
#include "platform/services/native.h"
#include "platform/services/scenes.h"
#include "shell/globals.h"
#include "support/descriptors.h"

namespace quindle::startup {
namespace {

using platform::DisplayObject;
using platform::Group;
using platform::Runtime;
using shell::Language;
using shell::StoreFlavour;
using ::testing::ElementsAre;
using ::testing::Optional;

constexpr std::string_view kBlink = "play splashblink.wav";

// Looks at direct children only and returns the first match, or null. Callers cast the result
// straight away, which is fine because casting a null pointer gives null again.
std::shared_ptr<DisplayObject> childNamed(const Group& group, std::string_view name) {
  for (const auto& child : group.children()) {
    if (child->name == name) return child;
  }
  return nullptr;
}

// Stands in for the title scene and notes what it finds when it is first built.
struct TitleProbe {
  // Also marks that the title has been built: create() records its findings only while this is
  // empty.
  std::optional<double> builtAtMs;
  std::optional<platform::StoredValues> settingsOnDisk;
  std::size_t splashChildren = 0;
  // Weak, so that the probe does not keep the scene alive and a test can tell whether the scene
  // manager still holds it.
  std::weak_ptr<Group> group;
};

class ProbeModule : public platform::SceneModule {
 public:
  ProbeModule(TitleProbe& probe, std::filesystem::path settings)
      : probe_(probe), settings_(std::move(settings)) {}
  std::shared_ptr<Group> create(Runtime& runtime) override {
    if (!probe_.builtAtMs) {
      probe_.builtAtMs = runtime.nowMs();
      std::string error;
      // Parses the file itself rather than asking the open box, whose values in memory would not
      // prove that they were saved.
      probe_.settingsOnDisk = platform::Box::parse(platform::readRaw(settings_), error);
      if (auto splash = std::dynamic_pointer_cast<Group>(childNamed(runtime.stage(), "splash"))) {
        probe_.splashChildren = splash->numChildren();
      }
    }
    auto group = runtime.newGroup();
    probe_.group = group;
    return group;
  }

 private:
  TitleProbe& probe_;
  std::filesystem::path settings_;
};

class StartupTest : public testing::LaunchTest {
 protected:
  // The registration goes to the current runtime, so it has to follow launch() and come before the
  // clock reaches 4500 ms.
  void probeTitle() {
    runtime().service<platform::SceneManager>().registerModule(
        "title", [this] { return std::make_unique<ProbeModule>(probe, settingsFile()); });
  }
  platform::StoredValues settingsAfterLaunch() {
    std::string error;
    auto values = platform::Box::parse(platform::readRaw(settingsFile()), error);
    EXPECT_TRUE(values) << error;
    // Unreadable settings fail the test above and then give an empty map, so the caller's
    // comparison runs without touching an empty optional.
    return values.value_or(platform::StoredValues{});
  }

  TitleProbe probe;
};

TEST_F(StartupTest, SplashRunsItsTimelineAndHandsOverAtFourAndAHalfSeconds) {
  launch();
  probeTitle();
  auto& scenes = runtime().service<platform::SceneManager>();
  auto splash = std::dynamic_pointer_cast<Group>(childNamed(runtime().stage(), "splash"));
  ASSERT_TRUE(splash);
  ASSERT_EQ(splash->numChildren(), 4u);
  // Weak pointers, so that the test itself does not keep the pictures alive; their expiry after
  // the hand-over then proves that they were released.
  const std::weak_ptr<DisplayObject> background = splash->child(0), openEyes = splash->child(1),
                                     closedEyes = splash->child(2), mouth = splash->child(3);
  EXPECT_EQ(background.lock()->name, "splashscreen.jpg");
  EXPECT_EQ(openEyes.lock()->name, "splasheyes.png");
  EXPECT_EQ(closedEyes.lock()->name, "splasheyesclosed.png");
  EXPECT_EQ(mouth.lock()->name, "splashmouth.png");

  // In order: the mouth's alpha, the open eyes' alpha, then whether the open and the closed eyes
  // are visible. The fade works on alpha and the blinks on visibility, so one tuple tells both
  // apart.
  auto face = [&] {
    return std::tuple{mouth.lock()->alpha(), openEyes.lock()->alpha(), openEyes.lock()->visible(),
                      closedEyes.lock()->visible()};
  };
  EXPECT_EQ(background.lock()->alpha(), 1);
  EXPECT_TRUE(background.lock()->visible());
  EXPECT_EQ(face(), std::tuple(0.0, 0.0, true, false));

  runUntil(500);
  EXPECT_EQ(mouth.lock()->alpha(), 0);
  runUntil(1250);
  // The fade lasts from 500 to 2000 ms. At exactly 1250 this would be 750 / 1500 = 0.5, but the
  // clock moves by whole frames, so the expected value comes from the time really reached.
  const double halfway = (host().nowMs() - 500) / 1500;
  EXPECT_NEAR(mouth.lock()->alpha(), halfway, 1e-9);
  EXPECT_NEAR(openEyes.lock()->alpha(), halfway, 1e-9);
  runUntil(2000);
  EXPECT_EQ(face(), std::tuple(1.0, 1.0, true, false));

  // The eyes close twice, at 2700 ms until 2800 and at 3100 until 3250, with one sound at each
  // closing. Checking just before and at 2700 pins the start of the first.
  runUntil(2699);
  EXPECT_EQ(logged(kBlink), 0);
  runUntil(2700);
  EXPECT_EQ(logged(kBlink), 1);
  EXPECT_EQ(face(), std::tuple(1.0, 1.0, false, true));
  runUntil(2800);
  EXPECT_EQ(face(), std::tuple(1.0, 1.0, true, false));
  runUntil(3100);
  EXPECT_EQ(logged(kBlink), 2);
  EXPECT_EQ(face(), std::tuple(1.0, 1.0, false, true));
  runUntil(3249);
  EXPECT_EQ(face(), std::tuple(1.0, 1.0, false, true));
  // 3250 ms falls between two frames: the first one after it opens the eyes.
  runUntil(3250 + platform::BuildConfig::frameMs);
  EXPECT_EQ(face(), std::tuple(1.0, 1.0, true, false));

  runUntil(4499);
  EXPECT_EQ(face(), std::tuple(1.0, 1.0, true, false));
  EXPECT_EQ(logged(kBlink), 2);
  EXPECT_EQ(splash->numChildren(), 4u);
  EXPECT_EQ(rating(), std::nullopt) << "the rating step runs at the hand-over";
  EXPECT_FALSE(scenes.isLoaded("title"));
  EXPECT_EQ(runtime().currentSceneName(), "");

  runUntil(4500);
  EXPECT_THAT(rating(), Optional(std::string("1")));
  for (const auto& picture : {background, openEyes, closedEyes, mouth}) {
    EXPECT_TRUE(picture.expired());
  }
  // The splash group itself stays on the stage and now holds nothing but the scene manager's view.
  EXPECT_THAT(splash->children(), ElementsAre(scenes.view()));
  EXPECT_EQ(splash->parent(), &runtime().stage());
  const auto& lines = runtime().log().lines();
  const auto stop = std::find(lines.begin(), lines.end(), "stop-all");
  ASSERT_NE(stop, lines.end());
  // Both blink sounds come before "stop-all", and the title's line is the very next one after it,
  // so no other logged step slips in between.
  EXPECT_EQ(std::count(lines.begin(), stop, kBlink), 2);
  EXPECT_EQ(std::find(stop, lines.end(), "scene title") - stop, 1);
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "scene title"), 1);

  ASSERT_TRUE(probe.builtAtMs);
  EXPECT_NEAR(*probe.builtAtMs, 4500, 1e-6);
  EXPECT_EQ(probe.splashChildren, 1u) << "the pictures go before the title is built";
  ASSERT_TRUE(probe.settingsOnDisk) << "the defaults are saved before the title opens the box";
  EXPECT_EQ(probe.settingsOnDisk->size(), shell::kSettingsDefaults.size());
  EXPECT_TRUE(scenes.isLoaded("title"));
  EXPECT_TRUE(scenes.changing());

  runUntil(5000);
  ASSERT_FALSE(probe.group.expired());
  // The crossfade starts at 4500 ms, so at 5000 it stands at 500 / 1000; by 6000 it has been over
  // for 500 ms.
  EXPECT_NEAR(probe.group.lock()->alpha(), 0.5, 1e-6) << "a crossfade of 1000 ms";
  runUntil(6000);
  EXPECT_FALSE(scenes.changing());
  EXPECT_EQ(probe.group.lock()->alpha(), 1);
  EXPECT_EQ(runtime().currentSceneName(), "title");
  EXPECT_EQ(logged(kBlink), 2);
  EXPECT_EQ(logged("scene title"), 1);
  EXPECT_THAT(rating(), Optional(std::string("1"))) << "one rating step per launch";
}

TEST_F(StartupTest, RatingAlertOfTheHandOverStaysAboveTheTitleUntilAnswered) {
  writeRating("3");
  launch();
  runUntil(4500);
  auto& native = platform::native(runtime());
  EXPECT_TRUE(native.alertShowing());
  // The alert does not hold up the scene change: the crossfade goes on beneath it and finishes
  // while the question is still open.
  EXPECT_TRUE(runtime().service<platform::SceneManager>().changing());
  runUntil(7000);
  EXPECT_TRUE(native.alertShowing());
  EXPECT_EQ(runtime().currentSceneName(), "title");
  // Showing the alert changes nothing on disk; only the answer does, here 2, which puts the count
  // back to "0".
  EXPECT_THAT(rating(), Optional(std::string("3")));
  runtime().pushScriptedAnswer(2);
  host().frames(1);
  EXPECT_FALSE(native.alertShowing());
  EXPECT_THAT(rating(), Optional(std::string("0")));
}

TEST_F(StartupTest, FirstLaunchWritesTheSixDefaults) {
  launch();
  const platform::StoredValues values = settingsAfterLaunch();
  // Compares the whole map, so an extra key fails as well as a missing or different one.
  EXPECT_EQ(values, (platform::StoredValues{{"puzzleplace", 100},
                                            {"adsactive3", true},
                                            {"numberofpieces", 9},
                                            {"backhelp", true},
                                            {"outline", true},
                                            {"margin", 40}}));
}

TEST_F(StartupTest, LaterLaunchKeepsTheChoicesAndStartsTheStripOver) {
  {
    // An earlier launch's choices.
    auto box = platform::openBox(freshHost().runtime(), "settings");
    // Five of the six values are stored. The launch must keep four, set "puzzleplace" back from
    // -1250 to 100, and fill in the absent "outline" with its default.
    box->store("numberofpieces", 16);
    box->store("backhelp", false);
    box->store("adsactive3", false);
    box->store("puzzleplace", -1250);
    box->store("margin", 12);
    ASSERT_TRUE(box->save());
  }
  launch();
  const platform::StoredValues values = settingsAfterLaunch();
  EXPECT_EQ(values, (platform::StoredValues{{"puzzleplace", 100},
                                            {"adsactive3", false},
                                            {"numberofpieces", 16},
                                            {"backhelp", false},
                                            {"outline", true},
                                            {"margin", 12}}));
}

// `ulimit -n` used up at the launch: the box cannot even be opened. The user's choices stay on
// the disk as they were through the whole run, and the next launch has them again.
TEST_F(StartupTest, ALaunchThatCannotOpenTheBoxLeavesItAsItWas) {
  {
    auto box = platform::openBox(freshHost().runtime(), "settings");
    box->store("numberofpieces", 24);
    box->store("outline", false);
    ASSERT_TRUE(box->save());
  }
  const std::string before = platform::readRaw(settingsFile());
  ::testing::internal::CaptureStderr();
  freshHost();
  {
    // Only the box's opening runs without descriptors: the launch then finds the box its runtime
    // opened. (The undefined-behaviour sanitizer needs a descriptor for each type it checks the
    // first time, so the whole launch cannot run without any.)
    platform::NoFileDescriptorsLeft none;
    // Without this the box might open normally and the test would prove nothing.
    ASSERT_TRUE(none.lowered());
    platform::openBox(runtime(), "settings");
  }
  // Calls main() directly so that the launch runs on this same runtime, the one that holds the box
  // opened without descriptors.
  startup::main(runtime(), launchOn(StoreFlavour::kGoogle));
  runUntil(6000);
  // A picture of the strip opened: the title saves the strip's place.
  const auto pictures = platform::touchableObjects(runtime(), "picture3");
  ASSERT_FALSE(pictures.empty());
  ASSERT_TRUE(pictures[0].touch);
  host().tap(pictures[0].touch->x, pictures[0].touch->y);
  runUntil(8000);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(runtime().currentSceneName(), "puzzle3");
  // The running game has the default 9 and not the stored 24, since the file could not be read.
  // That is why a save now would destroy the player's choices.
  EXPECT_EQ(platform::openBox(runtime(), "settings")->retrieveNumber("numberofpieces"), 9);
  EXPECT_EQ(platform::readRaw(settingsFile()), before);
  // A file that could not be opened is not a damaged one, so it must not be set aside as corrupt.
  EXPECT_FALSE(std::filesystem::exists(folder() / "settings.corrupt"));
  EXPECT_NE(said.find("Too many open files"), std::string::npos) << said;

  launch();
  const platform::StoredValues values = settingsAfterLaunch();
  EXPECT_EQ(values.at("numberofpieces"), platform::StoredValue(24));
  EXPECT_EQ(values.at("outline"), platform::StoredValue(false));
}

TEST_F(StartupTest, LanguageComesFromTheDeviceLocaleWhateverItLooksLike) {
  struct Case {
    platform::Locale locale;
    Language expected;
  };
  // Chinese needs the Hant script to be matched; a bare "zh" and an empty locale both fall back to
  // English.
  const Case cases[] = {
      {{"de_DE", "de"}, Language::kDe}, {{"zh_Hant_HK", "zh"}, Language::kZhHant},
      {{"zh", "zh"}, Language::kEn},    {{"", ""}, Language::kEn},
      {{"pt_BR", "pt"}, Language::kPt},
  };
  for (const Case& c : cases) {
    launch(launchOn(StoreFlavour::kGoogle, c.locale));
    EXPECT_EQ(shell::session(runtime()).language, c.expected) << c.locale.identifier;
  }
}

}  // namespace
}  // namespace quindle::startup
