#include <string>
#include <vector>

#include "shell/buildsettings.h"
#include "title_fixture.h"

namespace quindle::scenes::title {
namespace {

using shell::Language;
using shell::StoreFlavour;
using testing::TitleTest;

class HoldTest : public TitleTest {
 protected:
  void openLive(StoreFlavour flavour = StoreFlavour::kGoogle) {
    open(flavour);
    addScene("credits2");
    for (int k = 1; k <= 12; ++k) addScene("puzzle" + std::to_string(k));
    settle();
  }
};

// Pressed in one frame, the Parents hold acts in the frame 100 frames later and not before;
// a release in the 100th counted frame stops it.
TEST_F(HoldTest, TheParentsGateOpensInTheHundredAndFirstCountedFrame) {
  openLive();
  press(407, 278, 98);
  host().frames(200);
  EXPECT_FALSE(scenes().changing());
  EXPECT_EQ(find("parentsbutton").alpha(), 1);

  host().drag(300, 161, 0, 161, 300);
  const double strip = stripAt();
  host().down(407, 278);
  const double pressedAt = host().nowMs();
  EXPECT_EQ(find("parentsbutton").alpha(), 0.5);
  EXPECT_EQ(find("parentslabel").alpha(), 0.5);
  EXPECT_EQ(logged("play button.wav"), 2);
  host().frames(99);
  EXPECT_FALSE(scenes().changing());
  EXPECT_GT(find("parentshint").alpha(), 0.99);
  host().frames(1);
  EXPECT_TRUE(scenes().changing());
  EXPECT_NEAR(host().nowMs() - pressedAt, 3333.3, 0.1);
  EXPECT_EQ(box().retrieveNumber("puzzleplace"), strip);
  EXPECT_EQ(saved("puzzleplace"), platform::StoredValue(strip));
  EXPECT_FALSE(anyTouchListener());
  host().frames(1);
  EXPECT_EQ(logged("scene credits2"), 1);
  host().up(407, 278);
}

TEST_F(HoldTest, AnyReleaseOrSlideOffStopsAHold) {
  openLive();
  // On the button's drawn rim, outside its unscaled box.
  host().down(407, 238);
  EXPECT_EQ(find("parentsbutton").alpha(), 0.5);
  host().up(407, 238);
  host().frames(200);
  EXPECT_FALSE(scenes().changing());
  EXPECT_EQ(find("parentsbutton").alpha(), 1);

  // Off the box stops it at once; back on dims again but counts nothing.
  host().down(407, 278);
  host().frames(50);
  host().move(407, 318);
  EXPECT_EQ(find("parentsbutton").alpha(), 1);
  host().advanceMs(400);
  EXPECT_EQ(find("parentshint").alpha(), 0);
  host().move(407, 280);
  EXPECT_EQ(find("parentsbutton").alpha(), 0.5);
  host().frames(150);
  EXPECT_FALSE(scenes().changing());
  // A cancelled touch stops it too.
  host().touch(platform::TouchPhase::cancelled, 407, 280, 0);
  host().down(407, 278);
  host().frames(60);
  host().touch(platform::TouchPhase::cancelled, 407, 278, 0);
  host().frames(100);
  EXPECT_FALSE(scenes().changing());
}

TEST_F(HoldTest, TheAdvertOpensTheFlavoursLink) {
  for (StoreFlavour flavour : shell::kAllStoreFlavours) {
    if (flavour == StoreFlavour::kOther) continue;  // no notices at all
    SCOPED_TRACE(static_cast<int>(flavour));
    openLive(flavour);
    host().down(253, 275);
    EXPECT_EQ(find("adpicture").alpha(), 0.5);
    host().frames(100);
    EXPECT_EQ(find("adpicture").alpha(), 1);
    host().advanceMs(400);
    EXPECT_EQ(find("adhint").alpha(), 0);
    const auto link = shell::storeLinks(flavour).advert;
    int links = 0;
    for (const auto& line : runtime().log().lines()) links += line.starts_with("link ");
    EXPECT_EQ(links, link ? 1 : 0);
    if (link) {
      EXPECT_EQ(logged("link " + std::string(*link)), 1);
    }
    // Fires once per hold; the title stays.
    host().frames(200);
    host().up(253, 275);
    EXPECT_EQ(scenes().currentScene(), "title");
  }
}

TEST_F(HoldTest, TheCloseHoldTakesTheNoticesAwayForGood) {
  openLive();
  host().down(74, 242);
  host().frames(100);
  host().advanceMs(600);
  for (const char* notice : {"noticebanner", "adpicture", "adtext", "cancelbutton", "cancelhint"}) {
    EXPECT_EQ(find(notice).alpha(), 0) << notice;
  }
  host().up(74, 242);
  EXPECT_EQ(saved("adsactive3"), platform::StoredValue(false));
  // The buttons stay where they were for this visit.
  EXPECT_EQ(find("parentsbutton").x(), 407);
  EXPECT_EQ(find("settingsbutton").x(), 35);

  // The next visit has no notices and the layout without them.
  ASSERT_TRUE(scenes().gotoScene("puzzle1"));
  host().advanceMs(1100);
  ASSERT_TRUE(scenes().gotoScene("title"));
  host().advanceMs(1100);
  EXPECT_EQ(find("parentsbutton").x(), 185);
  EXPECT_EQ(find("settingsbutton").x(), 320);
  EXPECT_EQ(find("noticebanner").alpha(), 0);
}

TEST_F(HoldTest, NoticesOnTheirWayOutTakeNoPress) {
  openLive();
  host().down(74, 242);
  host().frames(100);
  host().up(74, 242);
  const int sounds = logged("play button.wav");
  host().frames(3);
  // During the fade-out the two are still drawn, but answer nothing.
  ASSERT_GT(find("adpicture").alpha(), 0);
  host().down(253, 275);
  host().frames(120);
  host().up(253, 275);
  host().down(74, 242);
  host().up(74, 242);
  EXPECT_EQ(logged("play button.wav"), sounds);
  host().advanceMs(700);
  EXPECT_EQ(find("adpicture").alpha(), 0);
  EXPECT_EQ(find("cancelbutton").alpha(), 0);
  int links = 0;
  for (const auto& line : runtime().log().lines()) links += line.starts_with("link ");
  EXPECT_EQ(links, 0);
}

TEST_F(HoldTest, TheParentsGateWorksWithThePanelOpenAndLeavesNoListener) {
  openLive();
  host().tap(35, 270);
  host().advanceMs(700);
  host().tap(83, 150);
  press(407, 278, 100);
  host().frames(1);
  EXPECT_EQ(logged("scene credits2"), 1);
  EXPECT_FALSE(anyTouchListener());
  // The count changed on the panel was saved with the gate's save.
  EXPECT_EQ(saved("numberofpieces"), platform::StoredValue(12));
}

}  // namespace
}  // namespace quindle::scenes::title
