/*
 * Drives the scene manager through whole scene changes in a headless host, with small modules
 * standing in for real scenes. A request is accepted at once, the next frame builds the new scene,
 * and a crossfade of 1000 ms follows, at whose end the old scene is unloaded and destroyed. The
 * tests stop the clock at chosen points of that course and look at groups, touches, the log and
 * pixels. Others check who owns what: things registered in a visit's callbacks go with the visit,
 * while things registered outside stay.
 */
#include "platform/services/scenes.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/draw/pixels.h"
#include "platform/draw/renderer.h"
#include "platform/host/host.h"
#include "platform/services/native.h"
#include "platform/services/particles.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

// A scene of one full-screen image that counts the touches it gets. Its members play the
// module's values that outlive visits.
class CountingModule : public SceneModule {
 public:
  // The optional build function lets a test add its own content to the group without a module
  // class of its own.
  explicit CountingModule(std::function<void(Runtime&, Group&)> build = {})
      : build_(std::move(build)) {}

  std::shared_ptr<Group> create(Runtime& runtime) override {
    ++visits;
    // Lets a test measure from the frame in which the scene was built, where its fade begins.
    createdAtMs = runtime.nowMs();
    group = runtime.newGroup();
    auto image = runtime.newImage(TextureRef{}, {}, 480, 320, group.get());
    image->setAnchor(0, 0);
    image->addTouchListener([this](const TouchEvent& e) {
      // Counts the beginning alone, so that a tap, which also ends, counts once.
      if (e.phase == TouchPhase::began) ++touches;
      return true;
    });
    // Runs last, so the full-screen image is already the group's first child.
    if (build_) build_(runtime, *group);
    return group;
  }
  void unload() override {
    ++unloads;
    // The module's own pointer has to go here, or the group would outlive its visit and the weak
    // pointers in the tests would never expire.
    group.reset();
  }

  // These are not reset in create, so they add up over all visits. A creation time of -1 means not
  // built yet.
  int visits = 0, unloads = 0, touches = 0;
  double createdAtMs = -1;
  std::shared_ptr<Group> group;

 private:
  std::function<void(Runtime&, Group&)> build_;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  // Registers a module and returns it; the manager owns it.
  CountingModule& add(const std::string& name, std::function<void(Runtime&, Group&)> build = {}) {
    auto module = std::make_unique<CountingModule>(std::move(build));
    CountingModule& ref = *module;
    // A std::function needs a callable that can be copied, and a lambda holding the unique_ptr
    // itself could not be. The shared holder gets round that, but the factory can give the module
    // away just once. Moving the pointer leaves the object where it is, so the reference stays
    // valid.
    auto holder = std::make_shared<std::unique_ptr<CountingModule>>(std::move(module));
    scenes.registerModule(name, [holder] { return std::move(*holder); });
    return ref;
  }
  // Asks for a change and runs frames until it has ended.
  void change(const std::string& name) {
    // An assertion that fails here ends this helper and not the test that called it. Since it
    // returns nothing, the test runs on with the failure recorded.
    ASSERT_TRUE(scenes.gotoScene(name));
    // The request by itself builds nothing: this frame creates the scene, and the fade is timed
    // from it.
    host.frames(1);
    host.advanceMs(SceneManager::crossfadeMs);
    ASSERT_FALSE(scenes.changing());
  }

  HeadlessHost host;
  Runtime& rt = host.runtime();
  SceneManager& scenes = rt.service<SceneManager>();
};

TEST_F(SceneManagerTest, CrossfadeSwallowsTouchesIgnoresRequestsAndDestroysTheOldSceneAt1000Ms) {
  CountingModule& a = add("a");
  CountingModule& b = add("b");
  CountingModule& c = add("c");
  change("a");
  // A weak pointer, so that watching the old group does not keep it alive.
  std::weak_ptr<Group> oldGroup = a.group;
  rt.log().clear();

  ASSERT_TRUE(scenes.gotoScene("b"));
  EXPECT_FALSE(scenes.gotoScene("c"));  // asked for, not yet begun
  host.frames(1);
  const double start = b.createdAtMs;
  ASSERT_GE(start, 0);
  EXPECT_EQ(rt.log().lines(), (std::vector<std::string>{"scene b"}));
  EXPECT_EQ(rt.currentSceneName(), "b");
  EXPECT_TRUE(scenes.isLoaded("a"));
  EXPECT_TRUE(scenes.isLoaded("b"));

  // Advances by what is left to reach 500 ms after the build, whatever the frame before has used.
  host.advanceMs(500 - (rt.nowMs() - start));
  EXPECT_NEAR(b.group->alpha(), 0.5, 1e-9);
  EXPECT_EQ(a.group->alpha(), 1) << "the old scene lies whole beneath the new one";
  // Each scene fades as one picture.
  EXPECT_TRUE(a.group->flattened());
  EXPECT_TRUE(b.group->flattened());
  // Both scenes are on the screen here, and neither may hear the tap.
  host.tap(240, 160);
  EXPECT_FALSE(scenes.gotoScene("c"));
  EXPECT_EQ(a.touches + b.touches, 0);

  // The last frame before the end still shows both scenes.
  host.advanceMs(1000 - BuildConfig::frameMs - (rt.nowMs() - start) - 1e-6);
  EXPECT_NEAR(rt.nowMs() - start, 1000 - BuildConfig::frameMs, 1e-6);
  EXPECT_FALSE(oldGroup.expired());
  EXPECT_EQ(a.unloads, 0);
  host.frames(1);
  EXPECT_NEAR(rt.nowMs() - start, 1000, 1e-6);
  EXPECT_TRUE(oldGroup.expired());
  EXPECT_EQ(a.unloads, 1);
  EXPECT_FALSE(scenes.isLoaded("a"));
  EXPECT_TRUE(scenes.isLoaded("b"));
  EXPECT_DOUBLE_EQ(b.group->alpha(), 1);
  // Drawing as one picture is needed for the fade alone and is taken back afterwards.
  EXPECT_FALSE(b.group->flattened());

  host.tap(240, 160);
  EXPECT_EQ(b.touches, 1);
  EXPECT_EQ(a.touches, 0);
  // Time enough for a whole further change: the refused requests for c were dropped, not kept for
  // later.
  host.advanceMs(2000);
  EXPECT_EQ(c.visits, 0);
  EXPECT_EQ(rt.currentSceneName(), "b");
  EXPECT_EQ(rt.log().lines(), (std::vector<std::string>{"scene b"}));
}

// A crossfade is a dissolve, drawn naively and with the saving drawing alike: each frame shows
// old x (1 - t) + new x t, so no frame is darker than both scenes (faded each over black, the
// half-way frame would show a quarter of the old scene and half of the new).
TEST_F(SceneManagerTest, ACrossfadeDissolvesOneSceneIntoTheOtherWithoutADarkDip) {
  // Returns a build function that covers the screen with one grey, so that any pixel shows the mix
  // of the two scenes.
  auto plain = [](std::uint8_t grey) {
    return [grey](Runtime& runtime, Group& group) {
      const TextureRef texture =
          runtime.renderer().textures().makeTexture(PixelImage(1, 1, {grey, grey, grey, 255}));
      runtime.newImage(texture, {0, 0, 1, 1}, 480, 320, &group)->setAnchor(0, 0);
    };
  };
  add("light", plain(200));
  add("dim", plain(160));
  for (const auto mode : {Renderer::DrawMode::naive, Renderer::DrawMode::saving}) {
    rt.renderer().setDrawMode(mode);
    const bool naive = mode == Renderer::DrawMode::naive;
    for (const auto& [from, to, old, next] :
         {std::tuple{"light", "dim", 200, 160}, std::tuple{"dim", "light", 160, 200}}) {
      // Needed in the first round alone. After that each change ends in the scene where the next
      // one begins, also across the switch of draw mode.
      if (rt.currentSceneName() != from) change(from);
      ASSERT_TRUE(scenes.gotoScene(to));
      host.frames(1);
      const double start = rt.nowMs();
      for (const double t : {0.1, 0.5, 0.9}) {
        host.advanceMs(t * SceneManager::crossfadeMs - (rt.nowMs() - start));
        const Rgba pixel = host.screenshot().at(240, 160);
        // Half-way from 200 to 160 this expects 180; fading both over black would give 50 + 80 =
        // 130. The tolerance covers rounding to whole colour steps.
        EXPECT_NEAR(pixel.g, old * (1 - t) + next * t, 1.5)
            << (naive ? "naive " : "saving ") << from << " to " << to << " at " << t;
      }
      // More than the tenth that is left, so the change has surely ended before the next request.
      host.advanceMs(SceneManager::crossfadeMs);
    }
  }
}

TEST_F(SceneManagerTest, ObjectsLeftOnTheStageJoinTheGroupTheFirstMadeTopmost) {
  // Made before any visit, so it must stay on the stage when the scene gathers up its strays.
  auto before = rt.newImage(TextureRef{}, {}, 10, 10);
  before->name = "before";
  CountingModule& a = add("a", [](Runtime& runtime, Group& group) {
    for (const char* name : {"first", "second", "third"}) {
      runtime.newImage(TextureRef{}, {}, 10, 10)->name = name;
    }
    runtime.newImage(TextureRef{}, {}, 10, 10, &group)->name = "inside";
  });
  change("a");

  std::vector<std::string> names;
  for (const auto& child : a.group->children()) names.push_back(child->name);
  // The unnamed entry is the module's own image. The strays come after the group's children in
  // reverse order of making, which puts the first one last and so on top.
  EXPECT_EQ(names, (std::vector<std::string>{"", "inside", "third", "second", "first"}));
  EXPECT_EQ(before->parent(), &rt.stage());
}

TEST_F(SceneManagerTest, ModuleValuesOutliveVisitsAndEachVisitBuildsAfresh) {
  CountingModule& a = add("a");
  add("b");
  change("a");
  std::weak_ptr<Group> first = a.group;
  change("b");
  change("a");
  EXPECT_EQ(a.visits, 2);
  // The second visit is still loaded, hence two visits but one unload.
  EXPECT_EQ(a.unloads, 1);
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(scenes.module("a"), &a);
}

TEST_F(SceneManagerTest, TheRootViewCarriesTheScenesIntoAnotherGroup) {
  CountingModule& a = add("a");
  auto splash = rt.newGroup();
  splash->setPosition(10, 0);
  // The manager's root can be placed under any group. Scenes built later still go into it and so
  // take on the offset of 10.
  splash->insert(scenes.view());
  change("a");
  ASSERT_EQ(a.group->parent(), scenes.view().get());
  EXPECT_EQ(scenes.view()->parent(), splash.get());
  EXPECT_DOUBLE_EQ(a.group->localToContent({0, 0}).x, 10);
}

TEST_F(SceneManagerTest, RefusedRequestsChangeNothing) {
  CountingModule& a = add("a");
  // Makes an object on the stage and then returns no group, which tests that a failed build is
  // cleaned up.
  scenes.registerModule("none", [] {
    struct NoGroup : SceneModule {
      std::shared_ptr<Group> create(Runtime& runtime) override {
        runtime.newImage(TextureRef{}, {}, 10, 10)->name = "stray";
        return nullptr;
      }
    };
    return std::make_unique<NoGroup>();
  });
  change("a");
  rt.log().clear();

  EXPECT_FALSE(scenes.gotoScene("nowhere"));
  EXPECT_FALSE(scenes.gotoScene("a"));
  EXPECT_FALSE(scenes.changing());

  // A constructor that builds no group leaves nothing behind and touches still go through.
  ASSERT_TRUE(scenes.gotoScene("none"));
  host.frames(1);
  EXPECT_FALSE(scenes.changing());
  EXPECT_FALSE(scenes.isLoaded("none"));
  // The old scene stays current, and the empty log below shows that the failed one was never
  // announced.
  EXPECT_EQ(rt.currentSceneName(), "a");
  for (const auto& child : rt.stage().children()) EXPECT_NE(child->name, "stray");
  host.tap(240, 160);
  EXPECT_EQ(a.touches, 1);
  EXPECT_TRUE(rt.log().lines().empty());
}

// What a scene registers and forgets to remove: every kind, some of it from its own callbacks.
struct Forgetful {
  int frames = 0, keys = 0, timers = 0, completions = 0, touchTimers = 0, lateFrames = 0;
  // Weak, so that the test itself does not keep alive what the visit should have destroyed.
  std::weak_ptr<DisplayObject> late, lateEmitter;
};

TEST_F(SceneManagerTest, AVisitTakesAlongWhatItRegisteredWhenItsChangeAwayEnds) {
  Forgetful f;
  auto dot = rt.renderer().textures().makeTexture(testing::solid(4, 4, {255, 255, 255, 255}));
  Particles& fx = rt.service<Particles>();
  CountingModule& a = add("a", [&](Runtime& runtime, Group& group) {
    runtime.addFrameListener([&](const FrameEvent&) { ++f.frames; });
    runtime.addKeyListener([&](const KeyEvent&) {
      ++f.keys;
      return false;
    });
    // A timer that starts itself again, and a frame listener added from a timer.
    auto again = std::make_shared<std::function<void()>>();
    *again = [&runtime, &f, again] {
      // Sets itself again on every run, so the visit's claim must pass on from one timer to the
      // next. Cancelling just those set in create would miss it.
      ++f.timers;
      runtime.after(100, *again);
    };
    runtime.after(100, *again);
    runtime.after(50, [&runtime, &f] {
      runtime.addFrameListener([&f](const FrameEvent&) { ++f.lateFrames; });
      // No group is given, and the call comes from a timer long after create, yet the emitter has
      // to land in the scene's group.
      f.lateEmitter = runtime.service<Particles>().newEmitter("sparkle", 0, 0, 0, false, false);
      // Made after the constructor returned, without a parent: on the stage, but the visit's.
      f.late = runtime.newImage(TextureRef{}, {}, 10, 10);
    });
    auto spinner = runtime.newImage(TextureRef{}, {}, 10, 10, &group);
    // Runs for 5000 ms, while the visit ends after less than 3000, so its completion must never be
    // called.
    runtime.transition(spinner,
                       {.timeMs = 5000, .rotation = 360, .onComplete = [&] { ++f.completions; }});
    // The long lifetime rules out age as the reason why no particles are left at the end.
    fx.defineType("dot", {.imageWidth = 4, .imageHeight = 4, .texture = dot, .lifetimeMs = 60000});
    fx.newEmitter("confetti", 100, 100, 0, false, true);
    fx.attach("confetti", "dot", 10, 1000, 0);
    fx.start("confetti");
    // A touch handler runs in its object's visit: the timer it sets is the visit's too.
    group.child(0)->addTouchListener([&runtime, &f](const TouchEvent& e) {
      // Falls due long after the visit has ended, but within the 12000 ms the test waits.
      if (e.phase == TouchPhase::began) runtime.after(10000, [&f] { ++f.touchTimers; });
      return false;
    });
  });
  add("b");
  change("a");
  host.tap(240, 160);
  host.advanceMs(500);
  // Everything has to have run at least once first. Otherwise counters that stand still later
  // would prove nothing.
  ASSERT_GT(f.frames, 0);
  host.pressKey("x");
  ASSERT_GT(f.keys, 0);
  ASSERT_GT(f.timers, 0);
  ASSERT_GT(f.lateFrames, 0);
  ASSERT_FALSE(f.late.expired());
  EXPECT_EQ(f.late.lock()->parent(), &rt.stage());
  ASSERT_GT(fx.particleCount("confetti"), 0u);
  // Made while the scene was built and after: in the scene's group either way.
  EXPECT_EQ(fx.emitterObject("confetti")->parent(), a.group.get());
  EXPECT_EQ(f.lateEmitter.lock()->parent(), a.group.get());

  change("b");
  // A copy taken once the change has ended, because the callbacks hold f by reference and would go
  // on counting in it.
  const Forgetful seen = f;
  host.advanceMs(12000);
  host.pressKey("x");
  EXPECT_EQ(f.frames, seen.frames);
  EXPECT_EQ(f.keys, seen.keys);
  EXPECT_EQ(f.timers, seen.timers);
  EXPECT_EQ(f.lateFrames, seen.lateFrames);
  EXPECT_EQ(f.completions, 0);
  EXPECT_EQ(f.touchTimers, 0);
  EXPECT_TRUE(f.late.expired() || f.late.lock()->removed());
  // If the object is already gone the pointer is null, which equals no child.
  for (const auto& child : rt.stage().children()) EXPECT_NE(child.get(), f.late.lock().get());
  EXPECT_EQ(fx.emitterObject("confetti"), nullptr);
  EXPECT_EQ(fx.emitterObject("sparkle"), nullptr);
  EXPECT_EQ(fx.particleCount("confetti"), 0u);
}

TEST_F(SceneManagerTest, WhatIsRegisteredOutsideAnyVisitStays) {
  int global = 0;
  std::vector<AlertOutcome> outcomes;
  add("a", [&](Runtime& runtime, Group&) {
    // A service is nobody's, whichever scene asks for it first.
    native(runtime);
  });
  add("b");
  // Set before any visit. The two changes take a little over 2000 ms and the wait another 2000, so
  // it falls due after scene a has gone.
  rt.after(3000, [&] { ++global; });
  change("a");
  EXPECT_EQ(rt.currentVisit(), nullptr);  // the visit is current only in its own callbacks
  // The manager knows the visit of the scene on show at any time, unlike the runtime.
  EXPECT_EQ(scenes.currentVisit()->scene(), "a");
  change("b");
  host.advanceMs(2000);
  EXPECT_EQ(global, 1);
  // The alert service was first asked for while a was being built, and must still answer after a
  // has been unloaded.
  native(rt).showAlert("Still", "", {"OK"}, [&](const AlertOutcome& o) { outcomes.push_back(o); });
  rt.pushScriptedAnswer(1);
  host.frames(1);
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(SceneManagerTest, TheFadeStartsWhenTheBuildHasReturned) {
  // Spends 600 ms inside the build. Timed from before the build, the fade would stand at about
  // 0.63 on its first frame and the new scene would jump into view.
  CountingModule& slow = add("slow", [&](Runtime&, Group&) { host.spendMs(600); });
  ASSERT_TRUE(scenes.gotoScene("slow"));
  host.frames(1);
  const double built = rt.nowMs();
  host.frames(1);
  // One frame of 33.3 ms out of 1000 gives 0.033.
  EXPECT_NEAR(slow.group->alpha(), BuildConfig::frameMs / SceneManager::crossfadeMs, 1e-6);
  // One frame has passed since the build and this leaves one to go, so the next frame must be the
  // one that ends the change.
  host.advanceMs(SceneManager::crossfadeMs - 2 * BuildConfig::frameMs);
  EXPECT_TRUE(scenes.changing());
  host.frames(1);
  EXPECT_FALSE(scenes.changing());
  EXPECT_NEAR(rt.nowMs() - built, SceneManager::crossfadeMs, 1e-6);
}

TEST_F(SceneManagerTest, ATouchUnderWayWhenAChangeIsAskedForIsCancelledAndTheNextOneIsHeard) {
  std::vector<std::string> heard;
  auto listen = [&](const std::string& scene) {
    return [&heard, scene](Runtime& runtime, Group& group) {
      auto piece = runtime.newImage(TextureRef{}, {}, 480, 320, &group);
      piece->setAnchor(0, 0);
      // The listener belongs to the piece, so a shared pointer in it would make the piece keep
      // itself alive.
      std::weak_ptr<Image> weak = piece;
      piece->addTouchListener([&runtime, &heard, scene, weak](const TouchEvent& e) {
        heard.push_back(scene + ":" + std::string(phaseName(e.phase)));
        // Focus ties the rest of this touch to the piece, which makes it a touch that the change
        // must cancel.
        if (e.phase == TouchPhase::began) runtime.setFocus(weak.lock(), e.id);
        return true;
      });
    };
  };
  add("a", listen("a"));
  add("b", listen("b"));
  change("a");
  host.down(100, 100);
  host.move(110, 100);
  // The touch is still down at this point. Scene a hears the cancellation and nothing after it,
  // neither the move to 120 nor the release.
  ASSERT_TRUE(scenes.gotoScene("b"));
  host.move(120, 100);
  host.frames(1);
  host.advanceMs(SceneManager::crossfadeMs);
  // Releases a touch that began in the old scene, so b must not hear an end without a beginning.
  // The tap after it is a new touch and is heard in full.
  host.up(120, 100);
  host.tap(200, 200);
  EXPECT_EQ(heard,
            (std::vector<std::string>{"a:began", "a:moved", "a:cancelled", "b:began", "b:ended"}));
}

}  // namespace
}  // namespace quindle::platform
