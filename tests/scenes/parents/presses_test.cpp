#include <string>

#include "page_fixture.h"
#include "shell/buildsettings.h"

namespace quindle::scenes::parents {
namespace {

using platform::TouchPhase;

const std::string kWebLink = "link " + std::string(shell::settings::kMakerWebsite);
constexpr std::string_view kPress = "play button.wav";

class PagePresses : public PageTest {
 protected:
  void SetUp() override { openPage(StoreFlavour::kGoogle); }
  DisplayObject& web() { return object("webbutton"); }
  // Somewhere no control of the page lies.
  static constexpr double kNowhereX = 240, kNowhereY = 305;
};

TEST_F(PagePresses, APressThatSlidesOffOpensNothing) {
  const double x = web().x(), y = web().y();
  const double outsideY = y - web().height() / 2 - 3;

  // The finger's last move was outside: the control is back at full alpha.
  host().down(x, y);
  EXPECT_EQ(web().alpha(), 0.5);
  host().move(x, outsideY);
  EXPECT_EQ(web().alpha(), 1);
  host().up(x, outsideY);
  EXPECT_EQ(web().alpha(), 1);

  // It left only at the release: the pressed look stays.
  host().down(x, y);
  host().up(x, outsideY);
  EXPECT_EQ(web().alpha(), 0.5);
  EXPECT_EQ(logged(kWebLink), 0);
  EXPECT_EQ(logged(kPress), 2);

  // Slid off and back on: the release counts, once.
  host().down(x, y);
  host().move(x, outsideY);
  host().move(x, y);
  EXPECT_EQ(web().alpha(), 0.5);
  host().up(x, y);
  EXPECT_EQ(web().alpha(), 1);
  EXPECT_EQ(logged(kWebLink), 1);
}

TEST_F(PagePresses, ACancelledTouchKeepsTheControlPressedForALaterRelease) {
  const double x = web().x(), y = web().y();
  host().down(x, y);
  host().touch(TouchPhase::cancelled, x, y, 0);
  EXPECT_EQ(web().alpha(), 0.5);
  EXPECT_EQ(logged(kWebLink), 0);
  EXPECT_EQ(logged(kPress), 1);

  // The focus is gone, so a touch begun elsewhere and let go over the control reaches it.
  host().down(kNowhereX, kNowhereY);
  host().move(x, y);
  host().up(x, y);
  EXPECT_EQ(logged(kWebLink), 1);
  EXPECT_EQ(logged(kPress), 1) << "no press sound without a press";
  EXPECT_EQ(web().alpha(), 1);

  // Released once, it is an ordinary control again.
  host().down(kNowhereX, kNowhereY);
  host().up(x, y);
  EXPECT_EQ(logged(kWebLink), 1);
}

TEST_F(PagePresses, OneTapPressesOneControl) {
  // The rate control's box reaches under picture 1's, and the back button's under them both.
  openPage(StoreFlavour::kNook);
  tap("moremerrow");
  host().advanceMs(700);
  takeLog();
  host().tap(60, 50);
  const std::vector<std::string> lines = takeLog();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], kPress);
  EXPECT_TRUE(lines[1].starts_with("link "));
  EXPECT_TRUE(lines[1].ends_with(shell::settings::kNookProductCodes[0])) << lines[1];
  EXPECT_EQ(object("ratebutton").alpha(), 1);
}

}  // namespace
}  // namespace quindle::scenes::parents
