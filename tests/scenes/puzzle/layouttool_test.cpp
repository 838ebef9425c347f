/*
 * Opens puzzle 7 with and without the "layoutmode" switch and checks the tool for dragging its
 * props about. With the switch on, the props are visible, lie above the board and carry touch
 * handlers; dragging one moves it and sends its position to the debug output. The fixture collects
 * that output as a flat list of numbers, x before y.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/services/devswitches.h"
#include "puzzle_fixture.h"

namespace quindle::scenes::puzzle {
namespace {

using ::testing::ElementsAre;

class LayoutTool : public PuzzleFixture {
 protected:
  PuzzleVisit& openWithOutput(int puzzle) {
    PuzzleVisit& visit = open(puzzle);
    // The callback writes into this fixture's vector and is set after opening, so it catches what
    // the touches write.
    visit.reward().setdebugoutput([this](double v) { written.push_back(v); });
    return visit;
  }

  std::vector<double> written;
};

TEST_F(LayoutTool, LayoutModeShowsThePropsOverTheBoardReadyToDrag) {
  // Has to be set before the puzzle opens, since the props already have their place and handlers
  // when open returns.
  platform::setDevSwitches(rt, {"layoutmode"});
  PuzzleVisit& visit = openWithOutput(7);
  // Left out of the group while it was built, so the scene manager put them on top, the one
  // made first topmost.
  const auto& children = visit.group()->children();
  std::vector<std::string> top;
  // Walks from the topmost child down and skips the buttons, until seven names are found.
  // "basket2" does not begin with "back", so it is kept.
  for (auto it = children.rbegin(); it != children.rend() && top.size() < 7; ++it) {
    if ((*it)->name.starts_with("back") || (*it)->name.starts_with("randomize")) continue;
    top.push_back((*it)->name);
  }
  EXPECT_THAT(top,
              ElementsAre("bunny1group", "chick3group", "egg2", "egg3", "egg4", "egg5", "basket2"));
  for (const auto& name : top) {
    auto it = std::find_if(children.begin(), children.end(),
                           [&](const auto& c) { return c->name == name; });
    EXPECT_TRUE((*it)->visible()) << name;
    EXPECT_TRUE((*it)->hasTouchListeners()) << name;
  }
  // The touch handler found on the egg above is therefore the tool's, not the one of the egg game.
  EXPECT_FALSE(visit.reward().egg(2).listener.attached());
  EXPECT_FALSE(visit.reward().pointyarrow().image->visible());
  // The parts are dragged with their character, never one by one.
  EXPECT_FALSE(visit.reward().part(1)->hasTouchListeners());

  host.drag(292, 232, 300, 200, 100);
  EXPECT_EQ(visit.reward().basket(2)->x(), 300);
  EXPECT_EQ(visit.reward().basket(2)->y(), 200);
  ASSERT_GE(written.size(), 4u);
  EXPECT_EQ(written.size() % 2, 0u);
  // The last move and the release each write a pair, so the end position appears twice. How many
  // moves came before is left open; only the even count is checked.
  EXPECT_THAT(std::vector<double>(written.end() - 4, written.end()),
              ElementsAre(300, 200, 300, 200));
}

TEST_F(LayoutTool, ASlideOntoAnObjectMovesNothingButTheReleaseIsWrittenAllTheSame) {
  platform::setDevSwitches(rt, {"layoutmode"});
  PuzzleVisit& visit = openWithOutput(7);
  host.down(250, 100);
  host.move(292, 232);
  host.move(300, 220);
  host.up(300, 220);
  EXPECT_EQ(visit.reward().basket(2)->x(), 292);
  EXPECT_EQ(visit.reward().basket(2)->y(), 232);
  // The touch did not begin on the basket, so the moves write nothing. The release writes the
  // basket's own position, not the finger's (300, 220).
  EXPECT_THAT(written, ElementsAre(292, 232));
}

TEST_F(LayoutTool, OutsideLayoutModeNothingCarriesTheTool) {
  PuzzleVisit& visit = openWithOutput(7);
  EXPECT_FALSE(visit.reward().group(Character::bunny1)->hasTouchListeners());
  EXPECT_FALSE(visit.reward().egg(2).image->hasTouchListeners());
  EXPECT_FALSE(visit.reward().basket(2)->hasTouchListeners());
  // Without the switch the basket is a hidden child of the visit's group, and a tap on its place
  // writes nothing.
  EXPECT_EQ(visit.reward().basket(2)->parent(), visit.group().get());
  EXPECT_FALSE(visit.reward().basket(2)->visible());
  host.tap(292, 232);
  EXPECT_TRUE(written.empty());
}

}  // namespace
}  // namespace quindle::scenes::puzzle
