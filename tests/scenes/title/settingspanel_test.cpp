/*
 * Drives the title's settings panel by touch on the host's virtual clock and checks it from three
 * sides: the alphas and texts on screen, the settings box in memory, and the file that box is
 * saved to. Tests open the title, open the panel and tap tiles, which change the box at once,
 * while the file changes only on Save. Opening and closing are fades, so a test either waits 700
 * ms for the end state or touches earlier on purpose to try the moments in between.
 */
#include <string>
#include <vector>

#include "title_fixture.h"

namespace quindle::scenes::title {
namespace {

using shell::Language;
using shell::StoreFlavour;
using testing::TitleTest;

class PanelTest : public TitleTest {
 protected:
  // The puzzle scenes are registered after open(), which starts a fresh host for each launch.
  // Without them a tap on a picture would have no scene to change to.
  void openLive(const std::function<void(platform::Box&)>& tweak = {}) {
    open(StoreFlavour::kGoogle, Language::kEn, tweak);
    for (int k = 1; k <= 12; ++k) addScene("puzzle" + std::to_string(k));
    settle();
  }
  void openPanel() {
    host().tap(35, 270);
    host().advanceMs(700);
  }
  // Nearly the same point as the tap in openPanel(): the arrow lies over the settings button, so
  // what this tap does depends on which of the two is answering.
  void save() { host().tap(34, 269); }
  // Returns the 1-based numbers of the visible count overlays, in the order 9, 12, 16, 20, 24. One
  // that is still fading counts as shown, so an empty result means that all five are fully gone.
  std::vector<int> shownOverlays() {
    std::vector<int> shown;
    for (int i = 1; i <= 5; ++i) {
      if (find("countoutlines" + std::to_string(i)).alpha() > 0) shown.push_back(i);
    }
    return shown;
  }
  // Compares exact alphas, so it holds only once the fades have ended. The count overlays are left
  // out because which one shows depends on the chosen count.
  void expectPanelShown(bool open) {
    for (int k = 1; k <= 12; ++k) EXPECT_EQ(picture(k).alpha(), open ? 0 : 1) << k;
    EXPECT_EQ(find("settingsbutton").alpha(), open ? 0 : 1);
    for (const char* name : {"savearrow", "savetext", "piecestile", "backhelptile", "outlinetile",
                             "piecestext", "piecescount", "backhelpstate", "outlinestate"}) {
      EXPECT_EQ(find(name).alpha(), open ? 1 : 0) << name;
    }
  }
};

TEST_F(PanelTest, ThePiecesTileCyclesTheCountAndOnlySaveWritesIt) {
  openLive();
  openPanel();
  expectPanelShown(true);
  EXPECT_EQ(shownOverlays(), (std::vector<int>{1}));

  const std::vector<std::string> cycle = {"12", "16", "20", "24", "9"};
  for (std::size_t i = 0; i < cycle.size(); ++i) {
    host().tap(83, 150);
    EXPECT_EQ(text("piecescount").text(), cycle[i]);
    // The list starts one step past the default 9: i = 0 is "12" with overlay 2, and i = 4 wraps
    // round to "9" with overlay 1.
    EXPECT_EQ(shownOverlays(), (std::vector<int>{static_cast<int>((i + 1) % 5) + 1}));
    EXPECT_EQ(box().retrieveNumber("numberofpieces"), std::stoi(cycle[i]));
    EXPECT_EQ(saved("numberofpieces"), platform::StoredValue(9)) << "saved by a tile";
  }
  // The loop ended on 9, so this tap gives 12 and the press below gives 16, the count that Save
  // must write.
  host().tap(83, 150);
  // The tiles show no pressed look.
  host().down(83, 150);
  EXPECT_EQ(find("piecestile").alpha(), 1);
  host().up(83, 150);
  EXPECT_EQ(text("piecescount").text(), "16");
  save();
  EXPECT_EQ(saved("numberofpieces"), platform::StoredValue(16));
  host().advanceMs(700);
  expectPanelShown(false);
  EXPECT_EQ(shownOverlays(), std::vector<int>{});
}

TEST_F(PanelTest, TheTwoTilesSwitchTheGuidePictureAndTheOutlines) {
  openLive([](platform::Box& b) {
    b.store("numberofpieces", 16);
    b.store("backhelp", false);
    b.save();
  });
  openPanel();
  // 16 is third in the cycle, so the panel opens on the stored count and not on the first one.
  EXPECT_EQ(shownOverlays(), (std::vector<int>{3}));
  EXPECT_EQ(find("backhelptilepicture").alpha(), 0);
  EXPECT_EQ(text("backhelpstate").text(), "Off");
  EXPECT_EQ(find("outlinetileoverlay").alpha(), 1);
  EXPECT_EQ(text("outlinestate").text(), "On");

  host().tap(240, 150);
  EXPECT_EQ(find("backhelptilepicture").alpha(), 0.3);
  EXPECT_EQ(text("backhelpstate").text(), "On");
  EXPECT_EQ(box().retrieveBool("backhelp"), true);
  host().tap(397, 150);
  EXPECT_EQ(find("outlinetileoverlay").alpha(), 0);
  EXPECT_EQ(text("outlinestate").text(), "Off");
  EXPECT_EQ(box().retrieveBool("outline"), false);
  // The box already says true here; the file keeps the tweak's false until Save.
  EXPECT_EQ(saved("backhelp"), platform::StoredValue(false));
  save();
  EXPECT_EQ(saved("backhelp"), platform::StoredValue(true));
  EXPECT_EQ(saved("outline"), platform::StoredValue(false));
  // Partway through the closing the guide picture, 0.3 when shown, must still be visible: it fades
  // with the panel and does not vanish at the tap.
  host().advanceMs(300);
  EXPECT_GT(find("backhelptilepicture").alpha(), 0.1);
  host().advanceMs(400);
  EXPECT_EQ(find("backhelptilepicture").alpha(), 0);
}

// The closing arrow takes no second Save; the tap goes on to the settings button fading in
// beneath it, which opens the panel again, and no handler is ever attached twice.
TEST_F(PanelTest, ADoubleTapOnSaveSavesOnceAndReopensThePanel) {
  openLive();
  openPanel();
  save();
  host().frames(3);
  save();
  host().advanceMs(700);
  expectPanelShown(true);
  // One sound each for opening, the first Save and the reopening.
  EXPECT_EQ(logged("play button.wav"), 3);
  save();
  host().advanceMs(700);
  expectPanelShown(false);
  // Each picture answers once: one tap stops the sound once.
  host().tap(100, 161);
  EXPECT_EQ(logged("stop-all"), 1);
  host().advanceMs(200);
  EXPECT_EQ(logged("scene puzzle1"), 1);
}

TEST_F(PanelTest, TheSettingsButtonReopensAClosingPanel) {
  openLive();
  openPanel();
  save();
  host().advanceMs(300);
  // The settings button is fading back in under the fading arrow.
  host().tap(34, 269);
  host().advanceMs(700);
  expectPanelShown(true);
  // The strip stays asleep while the panel is open.
  host().tap(100, 161);
  host().advanceMs(200);
  EXPECT_FALSE(scenes().changing());
  save();
  host().advanceMs(700);
  expectPanelShown(false);
}

TEST_F(PanelTest, ATileTappedWhileThePanelClosesLeavesNoOverlay) {
  openLive();
  openPanel();
  save();
  host().advanceMs(200);
  // Both taps land during the fade-out. A tile that still answered would move the count on to 12
  // and could bring an overlay back over the strip.
  host().tap(83, 150);
  host().tap(240, 150);
  host().advanceMs(700);
  EXPECT_EQ(shownOverlays(), std::vector<int>{});
  EXPECT_EQ(text("piecescount").text(), "9");
  EXPECT_EQ(find("backhelptilepicture").alpha(), 0);
  EXPECT_EQ(box().retrieveNumber("numberofpieces"), 9);
}

TEST_F(PanelTest, AReleaseAnywhereActsEvenForATouchThatBeganElsewhere) {
  openLive();
  // A drag of the background that ends on the settings button opens the panel.
  host().drag(240, 50, 35, 270, 300);
  host().advanceMs(700);
  expectPanelShown(true);
  // A press on a tile slid away and lifted elsewhere still acts; so does a cancelled one.
  host().down(83, 150);
  host().move(400, 40);
  host().up(400, 40);
  EXPECT_EQ(text("piecescount").text(), "12");
  host().down(83, 150);
  // The cancelled touch moves the count from 12 to 16, just as a release would.
  host().touch(platform::TouchPhase::cancelled, 83, 150, 0);
  EXPECT_EQ(text("piecescount").text(), "16");
  host().down(34, 269);
  EXPECT_EQ(find("savearrow").alpha(), 0.5);
  host().move(300, 20);
  // Sliding off leaves the arrow dimmed, since the press still counts and the release far away
  // will save.
  EXPECT_EQ(find("savearrow").alpha(), 0.5);
  host().up(300, 20);
  EXPECT_EQ(saved("numberofpieces"), platform::StoredValue(16));
  host().advanceMs(700);
  expectPanelShown(false);
}

}  // namespace
}  // namespace quindle::scenes::title
