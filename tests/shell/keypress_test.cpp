/*
 * Sends keys to the handler on a headless host and checks what back and volume keys do for
 * different stored "lastscene" values. The fixture registers empty scenes, opens a settings box
 * and shares one Host with the handler; tests swap the Host's functions for recorders. Keys arrive
 * either through the installed handler or by a direct call of onKeyEvent. The outcome is then read
 * from the runtime's log, the recorded steps, the scenes and the box. Scene changes need time, so
 * the clock is moved on before the current scene is checked.
 */
#include "shell/keypress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/services/native.h"
#include "platform/services/particles.h"
#include "platform/services/scenes.h"
#include "platform/services/sound.h"
#include "platform/services/store.h"
#include "support/launch.h"

namespace quindle::shell::keypress {
namespace {

using platform::KeyPhase;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

class EmptyScene : public platform::SceneModule {
 public:
  std::shared_ptr<platform::Group> create(platform::Runtime& runtime) override {
    return runtime.newGroup();
  }
};

// Members are built in the order they stand in, and the constructor body runs after them, so the
// box can be opened on a runtime that already exists.
class KeypressTest : public ::testing::Test, protected support::TestLaunch {
 protected:
  KeypressTest() {
    // The keys are pressed on "puzzle3" and "credits2"; "title" is where leaving ends, so it must
    // be registered too.
    for (const char* name : {"title", "puzzle3", "credits2"}) {
      scenes().registerModule(name, [] { return std::make_unique<EmptyScene>(); });
    }
    host_->settings = platform::openBox(rt, "settings");
  }

  // The game on a scene, with "lastscene" saying where it is.
  void on(const char* scene, const char* lastscene) {
    // The scene change is given time to finish first, so a change seen after a key was started by
    // that key. A null "lastscene" leaves the stored value as it is. The log is cleared last, so
    // alerts() counts only what follows.
    scenes().gotoScene(scene);
    host.advanceMs(1100);
    if (lastscene) host_->settings->store(kLastScene, lastscene);
    rt.log().clear();
  }

  std::vector<std::string> alerts() const {
    std::vector<std::string> out;
    for (const auto& line : rt.log().lines()) {
      // rfind with position 0 can match only at the start of the line, so this is a prefix test:
      // "alert puzzle | OK" is kept, and a line with "alert" further on is not.
      if (line.rfind("alert", 0) == 0) out.push_back(line);
    }
    return out;
  }

  // What a scene did in its leaving steps, in order.
  void recordPuzzleSteps() {
    // Each recorder pushes its own name into one shared list, so the order of the three calls can
    // be compared as well as their number. Assigning a new Host to *host_ drops them.
    host_->removeallsprites = [this] { steps.push_back("removeallsprites"); };
    host_->cleanupthesounds = [this] { steps.push_back("cleanupthesounds"); };
    host_->removeallthelisteners = [this] { steps.push_back("removeallthelisteners"); };
  }

  platform::HeadlessHost& host = freshHost();
  platform::Runtime& rt = host.runtime();
  std::shared_ptr<Host> host_ = std::make_shared<Host>();
  std::vector<std::string> steps;
};

TEST_F(KeypressTest, BackOnAPuzzleLeavesAtTheReleaseAfterTwoAlerts) {
  recordPuzzleSteps();
  install(rt, host_);
  on("puzzle3", "puzzle");
  host.key("back", KeyPhase::down);
  EXPECT_THAT(alerts(), ElementsAre("alert puzzle | OK"));
  EXPECT_THAT(steps, IsEmpty());
  host.key("back", KeyPhase::up);
  // The log was not cleared in between, so both alerts are listed. The second still says "puzzle",
  // which shows that it is raised before "menu" is stored.
  EXPECT_THAT(alerts(), ElementsAre("alert puzzle | OK", "alert puzzle | OK"));
  EXPECT_THAT(steps, ElementsAre("removeallsprites", "cleanupthesounds", "removeallthelisteners"));
  EXPECT_EQ(host_->settings->retrieveString(kLastScene), "menu");
  // The box's file is read as well as the box itself, so a value that changed only in memory would
  // fail here.
  EXPECT_NE(platform::readRaw(folder() / "settings.box").find("menu"), std::string::npos);
  EXPECT_TRUE(scenes().changing());
  host.advanceMs(1100);
  EXPECT_EQ(scenes().currentScene(), "title");
}

TEST_F(KeypressTest, BackHeldDownOnlyAlertsAndTheLeaveWaitsForTheRelease) {
  recordPuzzleSteps();
  install(rt, host_);
  on("puzzle3", "puzzle");
  host.key("back", KeyPhase::down);
  // Thirty frames with the key still down: the alert must not repeat, and time alone must not
  // start the leave.
  host.frames(30);
  EXPECT_EQ(alerts().size(), 1u);
  EXPECT_THAT(steps, IsEmpty());
  EXPECT_EQ(scenes().currentScene(), "puzzle3");
}

TEST_F(KeypressTest, OnTheTitleOrAnUnknownPlaceBackOnlyAlertsAndEveryKeyIsConsumed) {
  recordPuzzleSteps();
  for (const char* where : {"menu", "somewhere", ""}) {
    SCOPED_TRACE(where);
    if (*where) {
      host_->settings->store(kLastScene, where);
    } else {
      // The box from the earlier rounds still holds their "lastscene", so this round takes a new
      // box with nothing stored.
      host_->settings = std::make_shared<platform::Box>("fresh", std::nullopt);
    }
    rt.log().clear();
    EXPECT_TRUE(onKeyEvent(rt, *host_, {"back", KeyPhase::down}));
    EXPECT_TRUE(onKeyEvent(rt, *host_, {"back", KeyPhase::up}));
    EXPECT_TRUE(onKeyEvent(rt, *host_, {"a", KeyPhase::down}));
    // One alert for each of the three events, the plain "a" key included: alerting does not depend
    // on which key it was.
    EXPECT_EQ(alerts(), std::vector<std::string>(3, "alert " + std::string(where) + " | OK"));
    EXPECT_THAT(steps, IsEmpty());
    EXPECT_FALSE(scenes().changing());
    EXPECT_FALSE(rt.quitRequested());
  }
}

// A step from just below 1 or just above 0 would pass the end; the platform keeps it within.
TEST_F(KeypressTest, VolumeKeysStepTheMasterVolumeByATenthWithinZeroToOne) {
  auto& sound = rt.service<platform::Sound>();
  struct Case {
    double from;
    const char* key;
    KeyPhase phase;
    double want;
  };
  // From 0.95 a step up would give 1.05 and must end at 1; from 0.05 a step down would give -0.05
  // and must end at 0. The last three rows show that releasing a volume key, or pressing back,
  // leaves the volume alone.
  const std::vector<Case> cases = {
      {0.5, "volumeUp", KeyPhase::down, 0.6}, {0.5, "volumeDown", KeyPhase::down, 0.4},
      {1, "volumeUp", KeyPhase::down, 1},     {0.95, "volumeUp", KeyPhase::down, 1},
      {0, "volumeDown", KeyPhase::down, 0},   {0.05, "volumeDown", KeyPhase::down, 0},
      {0.5, "volumeUp", KeyPhase::up, 0.5},   {0.5, "volumeDown", KeyPhase::up, 0.5},
      {0.5, "back", KeyPhase::down, 0.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " from " + std::to_string(c.from));
    sound.setMasterVolume(c.from);
    EXPECT_TRUE(onKeyEvent(rt, *host_, {c.key, c.phase}));
    // Steps of a tenth are not exact in binary, so the comparison allows the few last-place units
    // that EXPECT_DOUBLE_EQ grants.
    EXPECT_DOUBLE_EQ(sound.masterVolume(), c.want);
  }
}

// A parents' page whose every handler says when it is touched, so what was detached shows.
class CreditsPage {
 public:
  // Fills the host's page fields with real objects and listeners. The listeners hold a pointer to
  // this page, so it must stay in place and alive for as long as they can be called.
  CreditsPage(platform::Runtime& rt, Host& host) {
    auto object = [&] {
      auto o = rt.newImage("cancelbutton.png", 10, 10);
      return platform::DisplayRef(o);
    };
    auto handler = [this](const platform::DisplayRef& o, std::string name) {
      return o->addTouchListener([this, name](const platform::TouchEvent&) {
        heard.push_back(name);
        return false;
      });
    };
    host.back = object();
    host.webbutton = object();
    host.ratebutton = object();
    host.moremerrow = object();
    host.textObject3 = object();
    host.backtomain = handler(host.back, "backtomain");
    host.weblink = handler(host.webbutton, "weblink");
    host.ratelink = handler(host.ratebutton, "ratelink");
    // Both kinds of More-apps handler, so the test sees which kind the flavour detaches.
    host.appslink = handler(host.moremerrow, "appslink");
    host.appslinknook = handler(host.moremerrow, "appslinknook");
    host.appslink2 = handler(host.textObject3, "appslink2");
    host.appslinknook2 = handler(host.textObject3, "appslinknook2");
    for (std::size_t i = 0; i < 6; ++i) {
      host.merrow[i] = object();
      // Names count from one while the array counts from zero: index 0 reports "merrow1touched",
      // index 5 "merrow6touched".
      host.merrowtouched[i] = handler(host.merrow[i], "merrow" + std::to_string(i + 1) + "touched");
    }
    host.moveeverything = rt.addFrameListener([this](const platform::FrameEvent&) { ++moves; });
    host.cleanSounds = [this] { ++cleanSounds; };
    // The page keeps its own references, so it can still touch every object whatever the handler
    // does to the host's fields.
    objects = {host.back, host.webbutton, host.ratebutton, host.moremerrow, host.textObject3};
    objects.insert(objects.end(), host.merrow.begin(), host.merrow.end());
  }

  // Every handler still attached, by touching every object.
  std::vector<std::string> stillAttached() {
    // Starts from an empty list, so names from an earlier pass don't count. Sorting makes the
    // result independent of the order of touching, which is why the expected lists are
    // alphabetical.
    heard.clear();
    for (const auto& o : objects) o->deliverTouch({});
    std::sort(heard.begin(), heard.end());
    return heard;
  }

  std::vector<std::string> heard;
  std::vector<platform::DisplayRef> objects;
  int moves = 0;
  int cleanSounds = 0;
};

TEST_F(KeypressTest, BackOnTheParentsPageDetachesItsHandlersByFlavour) {
  struct Case {
    const char* flavour;
    bool otherapp, nookapp;
    std::vector<std::string> left;
  };
  // Each row lists the handlers that must survive. The back and web handlers go in every flavour.
  // The rate handler stays only with otherapp, and the six merrow handlers go only with nookapp.
  // Either flag makes the nook kind of More-apps handler go and the plain kind stay; with neither
  // it is the other way round.
  const std::vector<Case> cases = {
      {"google",
       false,
       false,
       {"appslinknook", "appslinknook2", "merrow1touched", "merrow2touched", "merrow3touched",
        "merrow4touched", "merrow5touched", "merrow6touched"}},
      {"other",
       true,
       false,
       {"appslink", "appslink2", "merrow1touched", "merrow2touched", "merrow3touched",
        "merrow4touched", "merrow5touched", "merrow6touched", "ratelink"}},
      {"nook", false, true, {"appslink", "appslink2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flavour);
    *host_ = Host{.settings = host_->settings, .otherapp = c.otherapp, .nookapp = c.nookapp};
    // Built after *host_ was replaced, since its constructor fills the fields of the new Host.
    CreditsPage page(rt, *host_);
    scenes().gotoScene("credits2");
    host.advanceMs(1100);
    host_->settings->store(kLastScene, "credits");
    auto& fx = rt.service<platform::Particles>();
    fx.newEmitter("sparkle", 10, 10, 0, false, false);
    host.frames(1);
    // Proves that the frame listener was running, so the later check for no more moves means
    // something.
    EXPECT_GT(page.moves, 0);

    EXPECT_TRUE(onKeyEvent(rt, *host_, {"back", KeyPhase::up}));
    EXPECT_EQ(page.stillAttached(), c.left);
    // Counted right after the key, before time moves on: a listener that was removed only when the
    // scene changed would still add moves and fail.
    const int moves = page.moves;
    host.advanceMs(1100);
    EXPECT_EQ(page.moves, moves);
    EXPECT_EQ(page.cleanSounds, 1);
    EXPECT_EQ(fx.emitterObject("sparkle"), nullptr);
    EXPECT_EQ(host_->settings->retrieveString(kLastScene), "menu");
    EXPECT_EQ(scenes().currentScene(), "title");
  }
}

// A host that offers none of the scenes' names: the branches skip what is missing.
TEST_F(KeypressTest, AHostWithoutTheScenesNamesStillLeavesWithoutACrash) {
  for (const char* where : {"puzzle", "credits"}) {
    SCOPED_TRACE(where);
    *host_ = Host{.settings = host_->settings};
    // The text is turned into a std::string because == on two char pointers would compare
    // addresses.
    on(where == std::string("puzzle") ? "puzzle3" : "credits2", where);
    EXPECT_TRUE(onKeyEvent(rt, *host_, {"back", KeyPhase::up}));
    EXPECT_TRUE(onKeyEvent(rt, *host_, {"volumeUp", KeyPhase::down}));
    host.advanceMs(1100);
    EXPECT_EQ(scenes().currentScene(), "title");
    EXPECT_EQ(host_->settings->retrieveString(kLastScene), "menu");
  }
  // Not even a settings box: an alert without a title, and nothing else.
  Host bare;
  // Drops the lines of the rounds above, so the single alert counted below belongs to the bare
  // host.
  rt.log().clear();
  EXPECT_TRUE(onKeyEvent(rt, bare, {"back", KeyPhase::up}));
  EXPECT_EQ(alerts().size(), 1u);
  EXPECT_FALSE(scenes().changing());
}

}  // namespace
}  // namespace quindle::shell::keypress
