#include "platform/services/native.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/host/host.h"
#include "platform/host/script.h"
#include "platform/services/links.h"
#include "platform/text/text.h"
#include "test_assets.h"

namespace quindle::platform {
namespace {

using ::testing::internal::CaptureStderr;
using ::testing::internal::GetCapturedStderr;

class NativeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rt.setIdentity({.storePageOfProduct = "https://store.example/w/?ean=",
                    .alertButtonColours = {{{0.2, 0.6, 0.9}, {1, 0.6, 0.1}, {0.5, 0.7, 0.3}}}});
    // The game beneath: a full-screen picture that counts the touches it gets.
    game =
        rt.newImage(rt.renderer().textures().makeTexture(testing::solid(4, 4, {40, 160, 60, 255})),
                    {0, 0, 4, 4}, 480, 320);
    game->setPosition(240, 160);
    game->addTouchListener([this](const TouchEvent& e) {
      gameTouches.push_back(e.phase);
      return true;
    });
    rt.addKeyListener([this](const KeyEvent& key) {
      gameKeys.push_back(std::string(phaseName(key.phase)));
      return true;
    });
  }

  void showExitAlert() {
    nat.showAlert("Exit App", "Would you like to leave the app?", {"NO", "YES"},
                  [this](const AlertOutcome& o) { outcomes.push_back(o); });
  }

  void tapButton(int n) {
    const auto at = nat.alertButtonCentre(n);
    ASSERT_TRUE(at.has_value());
    host.tap(at->x, at->y);
  }

  HeadlessHost host;
  Runtime& rt = host.runtime();
  Native& nat = native(rt);
  std::shared_ptr<Image> game;
  std::vector<TouchPhase> gameTouches;
  std::vector<std::string> gameKeys;
  std::vector<AlertOutcome> outcomes;
};

constexpr AlertOutcome kCancelled{AlertOutcome::Action::cancelled, 0};
AlertOutcome clicked(int n) { return {AlertOutcome::Action::clicked, n}; }

TEST_F(NativeTest, ScriptedAnswersClickAButtonOrPutTheAlertAway) {
  const std::pair<int, AlertOutcome> cases[] = {
      {1, clicked(1)}, {2, clicked(2)}, {3, kCancelled}, {0, kCancelled}, {-1, kCancelled}};
  for (const auto& [answer, expected] : cases) {
    SCOPED_TRACE(answer);
    outcomes.clear();
    showExitAlert();
    rt.pushScriptedAnswer(answer);
    EXPECT_TRUE(outcomes.empty()) << "answered within a frame, never inside the call";
    host.frames(1);
    EXPECT_EQ(outcomes, std::vector<AlertOutcome>{expected});
    EXPECT_FALSE(nat.alertShowing());
  }
  EXPECT_EQ(rt.log().lines().front(), "alert Exit App | NO | YES");
}

TEST_F(NativeTest, AnAnswerGivenEarlyWaitsForTheAlertAndAStillOpenAlertWaitsForAnAnswer) {
  rt.pushScriptedAnswer(2);
  host.frames(3);
  showExitAlert();
  host.frames(1);
  EXPECT_EQ(outcomes, std::vector<AlertOutcome>{clicked(2)});

  showExitAlert();
  host.advanceMs(2000);
  EXPECT_TRUE(nat.alertShowing());
  EXPECT_EQ(outcomes.size(), 1u);
}

TEST_F(NativeTest, TheScriptsAnswerCommandReachesTheAlert) {
  showExitAlert();
  const auto parsed = parseScript("answer 1\nframes 1\n");
  ASSERT_TRUE(std::holds_alternative<std::vector<ScriptCommand>>(parsed));
  EXPECT_EQ(runScript(host, std::get<std::vector<ScriptCommand>>(parsed), "answer.script"), 0);
  EXPECT_EQ(outcomes, std::vector<AlertOutcome>{clicked(1)});
}

TEST_F(NativeTest, BackPutsTheTopAlertAwayAndTheGameNeverSeesThatPress) {
  showExitAlert();
  nat.showAlert("Second", "", {"OK"}, [this](const AlertOutcome& o) {
    outcomes.push_back({o.action, o.button + 100});
  });
  host.pressKey("back");
  EXPECT_EQ(outcomes, (std::vector<AlertOutcome>{{AlertOutcome::Action::cancelled, 100}}));
  EXPECT_TRUE(nat.alertShowing());
  host.pressKey("back");
  EXPECT_EQ(outcomes.back(), kCancelled);
  EXPECT_FALSE(nat.alertShowing());
  EXPECT_TRUE(gameKeys.empty());

  host.pressKey("back");
  EXPECT_EQ(gameKeys, (std::vector<std::string>{"down", "up"}));
  host.pressKey("a");
  EXPECT_EQ(gameKeys.size(), 4u) << "other keys pass by an alert";
}

TEST_F(NativeTest, OnlyThePanelTakesTouchesWhileTheGameGoesOnBeneath) {
  int frames = 0;
  rt.addFrameListener([&](const FrameEvent&) { ++frames; });
  showExitAlert();
  host.tap(240, 160);  // on the panel
  host.tap(10, 10);    // on the dimmed game
  host.drag(20, 300, 460, 300, 200);
  EXPECT_TRUE(gameTouches.empty());
  EXPECT_TRUE(outcomes.empty());
  EXPECT_GT(frames, 5);

  // A press that slides off its button clicks nothing.
  const auto yes = *nat.alertButtonCentre(2);
  host.down(yes.x, yes.y);
  host.move(yes.x, 20);
  host.up(yes.x, 20);
  EXPECT_TRUE(outcomes.empty());

  tapButton(2);
  EXPECT_EQ(outcomes, std::vector<AlertOutcome>{clicked(2)});
  host.tap(240, 160);
  EXPECT_EQ(gameTouches, (std::vector<TouchPhase>{TouchPhase::began, TouchPhase::ended}));
}

TEST_F(NativeTest, ATouchBegunBeforeTheAlertStaysTheGames) {
  host.down(100, 100);
  showExitAlert();
  host.frames(1);
  host.move(120, 100);
  host.up(120, 100);
  EXPECT_EQ(gameTouches,
            (std::vector<TouchPhase>{TouchPhase::began, TouchPhase::moved, TouchPhase::ended}));
  EXPECT_TRUE(nat.alertShowing());
}

TEST_F(NativeTest, AListenerMayOpenTheNextAlert) {
  nat.showAlert("First", "", {"Next"}, [this](const AlertOutcome&) {
    nat.showAlert("Second", "", {"A", "B", "C"},
                  [this](const AlertOutcome& o) { outcomes.push_back(o); });
  });
  tapButton(1);
  EXPECT_TRUE(nat.alertShowing());
  tapButton(3);
  EXPECT_EQ(outcomes, std::vector<AlertOutcome>{clicked(3)});
  EXPECT_EQ(rt.log().lines(),
            (std::vector<std::string>{"alert First | Next", "alert Second | A | B | C"}));
}

TEST_F(NativeTest, ButtonsKeepAtMostThreeAndNoneBecomesOk) {
  CaptureStderr();
  nat.showAlert("Many", "", {"1", "2", "3", "4"}, nullptr);
  EXPECT_NE(GetCapturedStderr().find("at most 3"), std::string::npos);
  EXPECT_FALSE(nat.alertButtonCentre(4).has_value());
  rt.pushScriptedAnswer(0);
  host.frames(1);
  nat.showAlert("None", "", {}, nullptr);
  EXPECT_EQ(rt.log().lines(),
            (std::vector<std::string>{"alert Many | 1 | 2 | 3", "alert None | OK"}));
}

TEST_F(NativeTest, ARightToLeftAlertPutsItsFirstButtonOnTheRight) {
  nat.showAlert("Exit App", "", {"NO", "YES"}, nullptr);
  EXPECT_LT(nat.alertButtonCentre(1)->x, nat.alertButtonCentre(2)->x);
  nat.showAlert("الخروج", "هل تريد مغادرة التطبيق؟", {"لا", "نعم"}, nullptr);
  EXPECT_GT(nat.alertButtonCentre(1)->x, nat.alertButtonCentre(2)->x);
  EXPECT_DOUBLE_EQ(nat.alertButtonCentre(1)->y, nat.alertButtonCentre(2)->y);
}

TEST_F(NativeTest, ThePanelIsDrawnAboveTheGameAndGoesWithItsAnswer) {
  auto centre = [&] { return host.screenshot().at(100, 160); };
  const Rgba before = centre();
  showExitAlert();
  host.frames(10);
  const Rgba open = centre();
  EXPECT_GT(open.r, 200);
  EXPECT_GT(open.b, 150) << "the panel's cream, not the game's green";
  const Rgba corner = host.screenshot().at(5, 5);
  EXPECT_LT(corner.g, before.g) << "the game is dimmed";
  rt.pushScriptedAnswer(1);
  host.frames(1);
  EXPECT_EQ(centre(), before);
}

TEST_F(NativeTest, OnlyAllowedLinksLeaveAndNoneReachesTheSystemHeadless) {
  std::vector<std::string> systemOpened;
  nat.setLinkOpener([&](const std::string& url) {
    systemOpened.push_back(url);
    return true;
  });
  CaptureStderr();
  for (const char* refused : {"", "http://example.com", "javascript:alert(1)", "file:///etc/passwd",
                              "https://example.com/$(reboot)", "mailto:someone@example.com",
                              "https://user@example.com/"}) {
    EXPECT_FALSE(nat.openUrl(refused)) << refused;
  }
  const std::string err = GetCapturedStderr();
  EXPECT_NE(err.find("refused to open \"javascript:alert(1)\""), std::string::npos) << err;
  EXPECT_TRUE(rt.log().lines().empty());

  EXPECT_TRUE(nat.openUrl("https://www.example.com/apps"));
  EXPECT_TRUE(nat.openUrl("market://details?id=com.quindle.puzzles"));
  EXPECT_EQ(rt.log().lines(),
            (std::vector<std::string>{"link https://www.example.com/apps",
                                      "link market://details?id=com.quindle.puzzles"}));
  EXPECT_TRUE(systemOpened.empty());
}

TEST_F(NativeTest, AStorePopUpOpensTheProductsPageForAPlainProductCode) {
  EXPECT_TRUE(nat.showStorePopup("2940043349765"));
  ASSERT_EQ(rt.log().lines().size(), 1u);
  EXPECT_TRUE(rt.log().lines()[0].starts_with("link https://"));
  EXPECT_TRUE(rt.log().lines()[0].ends_with("2940043349765"));
  CaptureStderr();
  for (const char* code : {"", "29400&x=1", "../etc", "2940 043", "2940043349765#"}) {
    EXPECT_FALSE(nat.showStorePopup(code)) << code;
  }
  GetCapturedStderr();
  EXPECT_EQ(rt.log().lines().size(), 1u);
}

// Rows of the card that hold ink (the title's letters), as bands of consecutive rows, each with
// the leftmost and rightmost column inked.
struct InkBand {
  int top = 0, bottom = 0, left = 0, right = 0;
};

std::vector<InkBand> inkBands(const PixelImage& shot, int x0, int x1, int y0, int y1, Rgba card) {
  std::vector<InkBand> bands;
  bool inBand = false;
  for (int y = y0; y < y1; ++y) {
    int left = x1, right = -1;
    for (int x = x0; x < x1; ++x) {
      const Rgba p = shot.at(x, y);
      if (std::abs(p.r - card.r) + std::abs(p.g - card.g) + std::abs(p.b - card.b) > 120) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
    if (right < 0) {
      inBand = false;
      continue;
    }
    if (!inBand) bands.push_back({y, y, left, right});
    inBand = true;
    auto& band = bands.back();
    band.bottom = y;
    band.left = std::min(band.left, left);
    band.right = std::max(band.right, right);
  }
  return bands;
}

TEST_F(NativeTest, AWrappedTitleStaysCentredOnEveryLine) {
  nat.showAlert("Pidätkö Orvanne Puzzles -sovelluksesta?", "", {"OK"}, {});
  host.frames(10);
  const PixelImage shot = host.screenshot();
  // The card's own colour, left of the title between it and the button.
  const Rgba card = shot.at(60, 160);
  std::vector<InkBand> bands;
  // Rows as wide as the card are its border and the button, not lines of text.
  for (const auto& band : inkBands(shot, 50, 430, 0, 320, card)) {
    if (band.right - band.left < 300) bands.push_back(band);
  }
  ASSERT_GE(bands.size(), 2u) << "the title did not wrap";
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    // The same margin either side of the panel's centre line, within the rounding of a pixel.
    EXPECT_NEAR(bands[i].left + bands[i].right, 2 * 240, 3);
  }
  // No line of it ends in a hyphen that opens the next word.
  TextStyle style;
  style.size = 18;
  const auto lines = wrapText(rt, "Pidätkö Orvanne Puzzles -sovelluksesta?", style, 230);
  for (const auto& line : lines) EXPECT_FALSE(line.ends_with(" -")) << line;
}

TEST_F(NativeTest, TheDesktopHasNoRatingPromptAndQuitIsRequestedOnce) {
  CaptureStderr();
  EXPECT_FALSE(nat.showRatingPrompt());
  EXPECT_NE(GetCapturedStderr().find("no rating prompt"), std::string::npos);
  EXPECT_TRUE(rt.log().lines().empty());

  nat.requestExit();
  nat.requestExit();
  EXPECT_TRUE(rt.quitRequested());
  EXPECT_EQ(rt.log().lines(), std::vector<std::string>{"quit"});
}

}  // namespace
}  // namespace quindle::platform
