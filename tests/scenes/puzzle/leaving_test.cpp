#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/host/touchpoints.h"
#include "puzzle_fixture.h"
#include "startup/main.h"

namespace quindle::scenes::puzzle {
namespace {

using platform::TouchPhase;

constexpr double kFrameMs = platform::BuildConfig::frameMs;

class Leaving : public PuzzleFixture {
 protected:
  // Every listener the visit wired or the reveal attached is gone, and every sound freed.
  static void expectAllReleased(const PuzzleVisit& v) {
    for (const PuzzlePiece& p : v.board().pieces())
      EXPECT_FALSE(p.image->hasTouchListeners()) << p.number;
    EXPECT_FALSE(v.buttons().backbutton()->hasTouchListeners());
    EXPECT_FALSE(v.buttons().randomizebutton()->hasTouchListeners());
    for (int i = 1; i <= kEggCount; ++i) {
      if (const auto& egg = v.reward().egg(i).image) {
        EXPECT_FALSE(egg->hasTouchListeners()) << i;
      }
    }
    for (const auto& star : v.celebration().stars()) EXPECT_FALSE(star->hasTouchListeners());
    for (int c = 1; c <= kCharacterCount; ++c) {
      const auto character = static_cast<Character>(c);
      if (const auto& group = v.reward().group(character)) {
        EXPECT_FALSE(group->hasTouchListeners()) << c;
      }
      EXPECT_FALSE(v.reward().charactersheet(character)) << c;
    }
    for (const auto* s : {&v.sounds().chime, &v.sounds().applause, &v.sounds().boing,
                          &v.sounds().ret, &v.sounds().click, &v.sounds().pop}) {
      EXPECT_FALSE(*s);
    }
  }

  // Frames until the change to the title is asked for; its time after `from`.
  double msUntilTitle(double from) {
    for (int i = 0; i < 60 && count("scene title") == 0; ++i) host.frames(1);
    return host.nowMs() - from;
  }
  // The change comes in the first frame at or after the delay, and only once.
  void expectOneTitleAfter(double from, double delayMs) {
    const double took = msUntilTitle(from);
    EXPECT_GE(took, delayMs);
    EXPECT_LT(took, delayMs + kFrameMs + 1);
    host.advanceMs(2000);
    EXPECT_EQ(count("scene title"), 1);
  }
};

TEST_F(Leaving, TheBackButtonLeavesOnce200msLaterWithEverythingReleased) {
  PuzzleVisit& v = play(2, 16);
  host.down(443, 295);
  EXPECT_DOUBLE_EQ(v.buttons().backbutton()->alpha(), 0.5);
  host.move(300, 200);
  EXPECT_DOUBLE_EQ(v.buttons().backbutton()->alpha(), 1);
  host.move(440, 300);
  EXPECT_DOUBLE_EQ(v.buttons().backbutton()->alpha(), 0.5);
  const double released = host.nowMs() + kFrameMs;
  host.up(440, 300);
  EXPECT_EQ(log(), (std::vector<std::string>{"play button.wav", "stop-all"}));
  expectAllReleased(v);
  EXPECT_DOUBLE_EQ(v.buttons().backbutton()->alpha(), 0.5);  // still pressed while it leaves
  // A second press within the 200 ms reaches nothing of the scene.
  host.tap(443, 295);
  EXPECT_EQ(count("play button.wav"), 1);
  expectOneTitleAfter(released, 200);
}

TEST_F(Leaving, AReleaseOffTheBackButtonStaysInThePuzzle) {
  PuzzleVisit& v = play(4, 16);
  host.down(443, 295);
  host.move(300, 200);
  host.up(300, 200);
  host.advanceMs(500);
  EXPECT_EQ(count("scene title"), 0);
  EXPECT_TRUE(v.buttons().backbutton()->hasTouchListeners());
  EXPECT_DOUBLE_EQ(v.buttons().backbutton()->alpha(), 1);
}

TEST_F(Leaving, TheBackKeyLeaves100msAfterTheFrameThatSeesIt) {
  PuzzleVisit& v = play(5, 9);
  shell::session(rt).switchscene = true;
  host.frames(1);
  const double seen = host.nowMs();
  expectAllReleased(v);
  EXPECT_EQ(count("stop-all"), 1);
  expectOneTitleAfter(seen, 100);
  EXPECT_EQ(count("stop-all"), 1);  // the flag stays up a while; nothing polls it any more
}

TEST_F(Leaving, APieceHeldWhileTheSceneGoesLeavesNoFocusBehind) {
  PuzzleVisit& v = play(6, 9);
  const PuzzlePiece* held = nullptr;
  for (const PuzzlePiece& p : v.board().pieces()) {
    if (held) break;
    for (const auto& place : platform::touchableObjects(rt, p.image->name)) {
      if (place.name != p.image->name || !place.touch) continue;
      host.down(place.touch->x, place.touch->y);
      held = &p;
      break;
    }
  }
  ASSERT_TRUE(held && held->held);
  EXPECT_EQ(rt.touches().focus(), held->image);
  shell::session(rt).switchscene = true;
  host.frames(1);
  shell::session(rt).switchscene = false;
  // The held piece stays where it is, silent: no snap test, no sound.
  const double x = held->image->x();
  host.move(300, 200);
  EXPECT_EQ(held->image->x(), x);
  host.advanceMs(100 + platform::SceneManager::crossfadeMs + 100);
  EXPECT_EQ(sceneManager.currentScene(), "title");
  EXPECT_FALSE(rt.touches().focus());
  host.up(300, 200);
  EXPECT_EQ(count("play return1.wav"), 0);
}

TEST_F(Leaving, DuringTheEggGameAndTheStarsTheRewardsHandlersGoToo) {
  for (bool stars : {false, true}) {
    SCOPED_TRACE(stars ? "stars falling" : "egg game");
    PuzzleVisit& v = play(3, 9);
    // Solved by hand: the last piece home reveals the reward picture.
    for (const PuzzlePiece& p : v.board().pieces()) dragTo(p, p.homex, p.homey);
    ASSERT_TRUE(v.puzzledone());
    if (stars) {
      v.celebration().startstars();
      while (v.celebration().stars().size() < 3) v.gameloop({});
      v.celebration().stars()[0]->setVisible(
          false);  // a burst star keeps its handler until the leaving
    }
    ASSERT_TRUE(v.reward().chick3().listener.attached());
    host.tap(443, 295);
    expectAllReleased(v);
    msUntilTitle(host.nowMs());
    EXPECT_EQ(count("scene title"), 1);
    host.advanceMs(1000);
    rt.log().clear();
  }
}

TEST_F(Leaving, TheBackKeyDuringTheFadeIntoAPuzzleAsksToLeaveTheApp) {
  rt.addKeyListener([this](const platform::KeyEvent& e) { return startup::onKeyEvent(rt, e); });
  setting("numberofpieces", 9);
  change("title");
  rt.log().clear();
  ASSERT_TRUE(sceneManager.gotoScene("puzzle1"));
  host.frames(3);
  host.pressKey("back");
  EXPECT_EQ(count("alert Exit App | NO | YES"), 1);
  EXPECT_FALSE(shell::session(rt).switchscene);
  host.advanceMs(1500);
  EXPECT_EQ(count("scene title"), 0);
  EXPECT_EQ(sceneManager.currentScene(), "puzzle1");
}

TEST_F(Leaving, TheRandomizeButtonRedealsWhileMoreThanTwelveAreLeftAndFadesForGood) {
  PuzzleVisit& v = play(1, 16);
  auto dealt = [&v] {
    std::vector<std::pair<int, double>> out;
    for (const PuzzlePiece& p : v.board().pieces()) {
      if (p.picked && !p.placed) out.push_back({p.number, p.trayx * 1000 + p.trayy});
    }
    return out;
  };
  const auto before = dealt();
  host.tap(43, 306);
  EXPECT_EQ(count("play button.wav"), 1);
  EXPECT_DOUBLE_EQ(v.buttons().randomizebutton()->alpha(), 1);
  EXPECT_EQ(v.board().tray().dealtcount(), 12);
  EXPECT_NE(dealt(), before);

  // Three placements leave 13, the fourth starts the fade.
  for (int placed = 1; placed <= 4; ++placed) {
    const int k = dealt().front().first;
    const PuzzlePiece& p = v.board().pieces()[k];
    dragTo(p, p.homex, p.homey);
    ASSERT_TRUE(p.placed) << placed;
  }
  EXPECT_TRUE(v.buttons().randomizegone());
  // A press that begins during the fade leaves it on its way out, and deals nothing.
  const auto during = dealt();
  host.down(43, 306);
  host.advanceMs(500);
  host.move(45, 306);
  host.up(45, 306);
  EXPECT_DOUBLE_EQ(v.buttons().randomizebutton()->alpha(), 0);
  EXPECT_EQ(dealt(), during);
  host.tap(43, 306);  // at alpha 0 it takes no touches at all
  EXPECT_DOUBLE_EQ(v.buttons().randomizebutton()->alpha(), 0);
}

TEST_F(Leaving, APressOnAButtonPicksUpNoPieceBeneathIt) {
  PuzzleVisit& v = play(1, 16);
  const PuzzlePiece& p = v.board().pieces()[1];
  p.image->setPosition(443, 295);  // a loose piece lying under the back button
  v.group()->insert(v.buttons().backbutton());
  host.down(443, 295);
  host.up(443, 295);
  EXPECT_FALSE(p.held);
  EXPECT_EQ(count("play boing2.wav"), 0);
}

}  // namespace
}  // namespace quindle::scenes::puzzle
