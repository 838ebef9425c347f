/*
 * Follows input from its source to the listeners. Most tests use a fixture that puts named boxes
 * on a headless host, sends touches through it and compares a log of who heard which phase, in
 * order; this covers stacking, groups, focus, filters, masks and changes made in the middle of a
 * touch. The Keys tests turn raw SDL events into touches and keys and check how key listeners pass
 * a key on. The order of the log entries matters throughout, since it shows both who was asked
 * first and who was never asked.
 */
#include "platform/host/input.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <functional>

#include "platform/host/host.h"
#include "platform/sdl.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

// GoogleTest builds a new fixture for each test, so every test begins with an empty scene, no
// focus and an empty log.
class InputTest : public ::testing::Test {
 protected:
  // Has no picture: its size alone makes it touchable. The position is the centre, so a box of 50
  // at (100, 100) covers 75 to 125 both ways. Boxes made later lie over earlier ones.
  std::shared_ptr<Image> box(const std::string& name, double x, double y, double size,
                             Group* parent = nullptr) {
    auto image = rt.newImage(TextureRef{}, {}, size, size, parent);
    image->name = name;
    image->setPosition(x, y);
    return image;
  }
  // Records each touch as "name:phase" and answers `handled`.
  void listen(const DisplayRef& object, bool handled) {
    object->addTouchListener([this, handled](const TouchEvent& e) {
      // The name comes from the event's target, not from the object captured here, so the log also
      // shows whom the event claims to be for.
      log.push_back(e.target->name + ":" + std::string(phaseName(e.phase)));
      return handled;
    });
  }

  HeadlessHost host;
  // Refers into the host, so it must be declared after it.
  Runtime& rt = host.runtime();
  std::vector<std::string> log;
};

TEST_F(InputTest, TopmostFirstAndAHandledTouchGoesNoFurther) {
  auto bottom = box("bottom", 100, 100, 50);
  auto middle = box("middle", 100, 100, 50);
  auto top = box("top", 100, 100, 50);
  listen(bottom, true);
  listen(middle, true);
  listen(top, false);
  host.down(100, 100);
  // The top box answers false, which lets the touch through to the middle one; that answers true,
  // and the bottom one is never asked.
  EXPECT_EQ(log, (std::vector<std::string>{"top:began", "middle:began"}));
  log.clear();
  // Who is hit is worked out anew for each phase. With the middle box hidden, the bottom one hears
  // a move although it never heard the beginning.
  middle->setVisible(false);
  host.move(101, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"top:moved", "bottom:moved"}));
  log.clear();
  // A fully transparent box is passed over just like a hidden one.
  top->setAlpha(0);
  host.up(101, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"bottom:ended"}));
}

TEST_F(InputTest, AGroupHearsItsMembersWithItselfAsTarget) {
  auto group = rt.newGroup();
  group->name = "group";
  group->setPosition(200, 0);
  // The member's position is relative to its group, so it stands at (200, 100) and covers 180 to
  // 220 by 80 to 120. The group has no area of its own and is hit only through its members.
  auto member = box("member", 0, 100, 40, group.get());
  listen(group, true);
  host.tap(200, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"group:began", "group:ended"}));
  log.clear();
  host.tap(100, 100);  // outside every member
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, TouchesCarryContentPositionStartAndTime) {
  // Large enough to cover the whole 480 by 320 content, so no phase of the drag can miss it.
  auto pad = box("pad", 240, 160, 480);
  std::vector<TouchEvent> seen;
  pad->addTouchListener([&](const TouchEvent& e) {
    seen.push_back(e);
    return true;
  });
  host.drag(10, 20, 110, 60, 100);
  // Must stop the test on failure, because front and back of an empty vector are undefined.
  ASSERT_EQ(seen.size(), 5u);  // began, three moves, ended
  EXPECT_EQ(seen.front().phase, TouchPhase::began);
  EXPECT_EQ(seen.back().phase, TouchPhase::ended);
  EXPECT_DOUBLE_EQ(seen.back().x, 110);
  EXPECT_DOUBLE_EQ(seen.back().xStart, 10);
  EXPECT_DOUBLE_EQ(seen.back().yStart, 20);
  EXPECT_GT(seen.back().timeMs, seen.front().timeMs);
}

TEST_F(InputTest, FocusTakesEveryTouchUntilReleasedOrItsObjectRemoved) {
  auto under = box("under", 100, 100, 50);
  auto held = box("held", 300, 100, 50);
  listen(under, true);
  listen(held, false);
  // Without a touch id the focus lasts over any number of touches. These land on the other box,
  // far outside the held one, yet go to the held one alone, even though it answers false.
  rt.setFocus(held);
  host.down(100, 100);
  host.up(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"held:began", "held:ended"}));
  log.clear();
  // Removing the object gives up its focus too, so the next tap is again decided by position.
  held->removeSelf();
  host.tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"under:began", "under:ended"}));
}

TEST_F(InputTest, FocusForOneTouchEndsWithIt) {
  auto under = box("under", 100, 100, 50);
  auto held = box("held", 300, 100, 50);
  listen(under, true);
  held->addTouchListener([&](const TouchEvent& e) {
    log.push_back("held:" + std::string(phaseName(e.phase)));
    // Given the touch's id, the focus covers that touch only. The move and the release over the
    // other box still go to the held one, while the tap after it goes to whatever lies there.
    if (e.phase == TouchPhase::began) rt.setFocus(held, e.id);
    return true;
  });
  host.down(300, 100);
  host.move(100, 100);
  host.up(100, 100);
  host.tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"held:began", "held:moved", "held:ended", "under:began",
                                           "under:ended"}));
}

TEST_F(InputTest, ASecondFingerReachesNobodyWhileOneIsDown) {
  auto pad = box("pad", 240, 160, 480);
  listen(pad, true);
  host.touch(TouchPhase::began, 10, 10, 1);
  // Finger 2 lands while finger 1 is down, so its whole touch is dropped, not kept for later. Once
  // finger 1 is up, a new press by finger 2 is heard as usual.
  host.touch(TouchPhase::began, 50, 50, 2);
  host.touch(TouchPhase::moved, 60, 60, 2);
  host.touch(TouchPhase::ended, 60, 60, 2);
  host.touch(TouchPhase::ended, 10, 10, 1);
  host.touch(TouchPhase::began, 50, 50, 2);
  EXPECT_EQ(log, (std::vector<std::string>{"pad:began", "pad:ended", "pad:began"}));
}

TEST_F(InputTest, AHandlerRemovedDuringItsTouchGetsNoFurtherPhase) {
  auto below = box("below", 100, 100, 50);
  auto top = box("top", 100, 100, 50);
  listen(below, true);
  // Captured by reference, since the id is known only once the listener has been added, while the
  // listener needs it to remove itself.
  ListenerId id = 0;
  id = top->addTouchListener([&](const TouchEvent& e) {
    log.push_back("top:" + std::string(phaseName(e.phase)));
    top->removeTouchListener(id);
    return false;
  });
  host.down(100, 100);
  host.up(100, 100);
  // The top box still lies there after losing its listener, but the touch passes through it to the
  // one below.
  EXPECT_EQ(log, (std::vector<std::string>{"top:began", "below:began", "below:ended"}));

  // An object removing itself from its own handler is safe too.
  log.clear();
  auto gone = box("gone", 300, 100, 50);
  gone->addTouchListener([&](const TouchEvent& e) {
    log.push_back("gone:" + std::string(phaseName(e.phase)));
    gone->removeSelf();
    // Drops the test's own reference while the handler is still running. The delivery has to keep
    // the object and its listener alive until the call returns. Nothing may be reached through
    // this pointer afterwards.
    gone.reset();
    return true;
  });
  host.tap(300, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"gone:began"}));
}

TEST_F(InputTest, TouchesAlwaysEnd) {
  // Each case: what happens to a touch under way on a piece that holds its focus, then what
  // both objects heard, the later phases of that finger included, and a fresh tap after it.
  struct Case {
    const char* name;
    std::function<void(HeadlessHost&, std::shared_ptr<Image>&)> interrupt;
    std::vector<std::string> heard;
  };
  // A new press while the finger still counts as down first cancels the old touch, then begins
  // another. After a lost window focus, the finger's later move and release reach nobody. A
  // removed object hears no cancellation, and the box under the finger does not inherit the rest
  // of the touch; it hears only the fresh tap.
  const std::vector<Case> cases = {
      {"release lost, then a new press",
       [](HeadlessHost& h, std::shared_ptr<Image>&) { h.down(300, 100); },
       {"piece:began", "piece:moved", "piece:cancelled", "piece:began", "piece:moved",
        "piece:ended", "under:began", "under:ended"}},
      {"the window loses the focus",
       [](HeadlessHost& h, std::shared_ptr<Image>&) { h.loseFocus(); },
       {"piece:began", "piece:moved", "piece:cancelled", "under:began", "under:ended"}},
      {"the focused object is removed",
       [](HeadlessHost&, std::shared_ptr<Image>& piece) { piece->removeSelf(); },
       {"piece:began", "piece:moved", "under:began", "under:ended"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    auto under = box("under", 100, 100, 50);
    auto piece = box("piece", 300, 100, 50);
    listen(under, true);
    // The piece owns its listener, so a strong reference in here would form a cycle and neither
    // would ever be freed.
    piece->addTouchListener([this, weak = std::weak_ptr<Image>(piece)](const TouchEvent& e) {
      log.push_back("piece:" + std::string(phaseName(e.phase)));
      if (e.phase == TouchPhase::began) rt.setFocus(weak.lock(), e.id);
      return true;
    });
    host.down(300, 100);
    // The finger is now over the other box, so from here on only the focus ties the touch to the
    // piece.
    host.move(100, 100);
    c.interrupt(host, piece);
    host.move(110, 100);
    host.up(110, 100);
    host.tap(100, 100);
    EXPECT_EQ(log, c.heard);
    EXPECT_FALSE(rt.touches().touchUnderWay());
    // All cases share one scene, and boxes left behind would answer the touches of the next case.
    under->removeSelf();
    if (piece) piece->removeSelf();
  }
}

TEST_F(InputTest, AListenerAddedDuringADeliveryFirstHearsTheNextTouch) {
  auto pad = box("pad", 100, 100, 50);
  auto top = box("top", 100, 100, 50);
  bool added = false;
  top->addTouchListener([&](const TouchEvent& e) {
    log.push_back("top:" + std::string(phaseName(e.phase)));
    // The new listener sits on the box beneath, which this very delivery could still reach because
    // the top one answers false. It must stay out of the whole current touch, its end included,
    // and is first heard with the next tap.
    if (!added) listen(pad, false);
    added = true;
    return false;
  });
  host.down(100, 100);
  host.up(100, 100);
  host.tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"top:began", "top:ended", "top:began", "pad:began",
                                           "top:ended", "pad:ended"}));
}

TEST_F(InputTest, TheFocusNeverGoesAheadOfABlocker) {
  auto held = box("held", 300, 100, 50);
  listen(held, true);
  rt.setFocus(held);
  // A filter is asked before the focus and can swallow the touch by answering true. The focus
  // itself stays in place, and takes the next tap once the filter is gone.
  const ListenerId blocker = rt.touches().addFilter([this](const TouchEvent& e) {
    log.push_back("blocker:" + std::string(phaseName(e.phase)));
    return true;
  });
  host.tap(100, 100);
  rt.touches().removeFilter(blocker);
  host.tap(100, 100);
  EXPECT_EQ(log, (std::vector<std::string>{"blocker:began", "blocker:ended", "held:began",
                                           "held:ended"}));
  // One way to drop it.
  log.clear();
  rt.setFocus(nullptr);
  host.tap(100, 100);
  EXPECT_TRUE(log.empty());
}

TEST_F(InputTest, AMaskLimitsHitsToItsShape) {
  testing::TempAssets assets;
  assets.write("pic.png", testing::solid(64, 64, {200, 0, 0, 255}));
  assets.write("round.png", testing::disc(64));
  // A host of its own, because the pictures must come from the temporary folder. The log is still
  // the fixture's.
  HeadlessHost masked({.assetRoot = assets.root()});
  Runtime& r = masked.runtime();
  auto below = r.newImage("pic.png", 64, 64);
  below->name = "below";
  below->setPosition(100, 100);
  auto piece = r.newImage("pic.png", 64, 64);
  piece->name = "piece";
  piece->setPosition(100, 100);
  ASSERT_TRUE(r.applyMask(*piece, "round.png", 0, 0));
  listen(below, true);
  listen(piece, true);
  // The picture covers 68 to 132, so (70, 70) is inside its square. It is about 42 units from the
  // centre, though, and the disc's radius is 32.
  masked.tap(70, 70);  // a transparent corner of the piece
  masked.tap(100, 100);
  // Scaled, the mask goes with the object.
  piece->setScale(0.5);
  // At half scale the radius is 16: this tap is 20 units from the centre and misses, while the
  // next one, 10 away, hits. The box below keeps its size and catches the miss.
  masked.tap(120, 100);  // inside the old circle, outside the shrunken one
  masked.tap(110, 100);
  EXPECT_EQ(log,
            (std::vector<std::string>{"below:began", "below:ended", "piece:began", "piece:ended",
                                      "below:began", "below:ended", "piece:began", "piece:ended"}));
}

TEST(Keys, BackComesFromEscapeAndTheDeviceKey) {
  // The event starts out zeroed, so the fields not set here hold no stray values.
  auto keyEvent = [](SDL_Keycode key, SDL_Scancode scan, Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scan;
    return translateSdlEvent(e, letterboxFor(480, 320), 1, 1, 480, 320);
  };
  struct Case {
    SDL_Keycode key;
    SDL_Scancode scan;
    std::string name;
  };
  const Case cases[] = {{SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "back"},
                        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, "back"},
                        {SDLK_VOLUMEUP, SDL_SCANCODE_VOLUMEUP, "volumeUp"},
                        {SDLK_VOLUMEDOWN, SDL_SCANCODE_VOLUMEDOWN, "volumeDown"},
                        {SDLK_a, SDL_SCANCODE_A, "a"}};
  for (const auto& c : cases) {
    auto down = keyEvent(c.key, c.scan, SDL_KEYDOWN);
    // Checks both that the event gave something and that it is a key, before the lines below take
    // it out without asking.
    ASSERT_TRUE(down && std::holds_alternative<KeyEvent>(*down)) << c.name;
    EXPECT_EQ(std::get<KeyEvent>(*down).name, c.name);
    EXPECT_EQ(std::get<KeyEvent>(*down).phase, KeyPhase::down);
    EXPECT_EQ(std::get<KeyEvent>(*keyEvent(c.key, c.scan, SDL_KEYUP)).phase, KeyPhase::up);
  }
}

TEST(Keys, MouseAndFingersBecomeTouchesInContentUnits) {
  // The scale is 1024 / 480 = 2.133, which makes the content 682.7 pixels high and each margin
  // 42.7. A click at (512, 384) thus becomes 512 / 2.133 = 240 across and (384 - 42.7) / 2.133 =
  // 160 down.
  const Letterbox box = letterboxFor(1024, 768);  // margins above and below
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 512;
  e.button.y = 384;
  auto touch = std::get<TouchInput>(*translateSdlEvent(e, box, 1, 1, 1024, 768));
  EXPECT_NEAR(touch.x, 240, 1e-9);
  EXPECT_NEAR(touch.y, 160, 1e-9);
  EXPECT_EQ(touch.phase, TouchPhase::began);

  // Any button is the finger, and so is a move with any button down.
  for (Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1}) {
    e.button.button = button;
    EXPECT_EQ(std::get<TouchInput>(*translateSdlEvent(e, box, 1, 1, 1024, 768)).phase,
              TouchPhase::began);
  }
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.state = SDL_BUTTON_RMASK;
  EXPECT_EQ(std::get<TouchInput>(*translateSdlEvent(m, box, 1, 1, 1024, 768)).phase,
            TouchPhase::moved);
  m.motion.state = 0;  // hovering
  EXPECT_FALSE(translateSdlEvent(m, box, 1, 1, 1024, 768));

  // SDL can report a finger a second time as a mouse. Without leaving out that copy, one finger
  // would arrive as two touches.
  e.button.which = SDL_TOUCH_MOUSEID;  // SDL's copy of a finger
  EXPECT_FALSE(translateSdlEvent(e, box, 1, 1, 1024, 768));

  SDL_Event f{};
  f.type = SDL_FINGERUP;
  // SDL gives finger positions as fractions of the window, not in pixels: 0.5 of 768 is 384, which
  // is 160 in content units as above.
  f.tfinger.x = 0;
  f.tfinger.y = 0.5f;
  touch = std::get<TouchInput>(*translateSdlEvent(f, box, 1, 1, 1024, 768));
  EXPECT_NEAR(touch.x, 0, 1e-9);
  EXPECT_NEAR(touch.y, 160, 1e-4);
  EXPECT_EQ(touch.phase, TouchPhase::ended);
}

TEST(Keys, AListenerSaysWhetherItConsumedTheKey) {
  HeadlessHost host;
  Runtime& rt = host.runtime();
  std::vector<std::string> seen;
  // Listeners are asked in the order they were added. A true answer ends the round, so the second
  // one never hears "back", neither its press nor its release.
  rt.addKeyListener([&](const KeyEvent& e) {
    seen.push_back("first " + e.name + " " + std::string(phaseName(e.phase)));
    return e.name == "back";
  });
  rt.addKeyListener([&](const KeyEvent& e) {
    seen.push_back("second " + e.name);
    return false;
  });
  host.pressKey("back");
  host.pressKey("volumeUp");
  EXPECT_EQ(seen,
            (std::vector<std::string>{"first back down", "first back up", "first volumeUp down",
                                      "second volumeUp", "first volumeUp up", "second volumeUp"}));
  EXPECT_TRUE(rt.log().lines().empty());  // an unconsumed key is left alone
}

}  // namespace
}  // namespace quindle::platform
