#include "scenes/puzzle/board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/host/touchpoints.h"
#include "puzzle_fixture.h"

namespace quindle::scenes::puzzle {
namespace {

using platform::Point;
using platform::TouchPhase;

TEST(SnapsHome, TheReleaseWindowAroundHomeIsStrictOnBothAxes) {
  struct Case {
    double x, y;
    bool snaps;
  };
  // Home (150, 70), margin 40.
  const Case cases[] = {
      {150, 70, true},  {189.9, 30.1, true}, {110.1, 109.9, true}, {190, 70, false},
      {110, 70, false}, {150, 110, false},   {150, 30, false},     {189.9, 110, false},
      {250, 70, false}, {150, 200, false},   {189.99, 70, true},   {60, 278, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(snapsHome(c.x, c.y, 150, 70, 40), c.snaps) << c.x << ", " << c.y;
  }
  // The window is the margin's, whatever it is.
  EXPECT_TRUE(snapsHome(160, 70, 150, 70, 11));
  EXPECT_FALSE(snapsHome(161, 70, 150, 70, 11));
}

// A puzzle as a child finds it: pieces are found where a touch reaches them and dragged.
class PiecePlay : public PuzzleFixture {
 protected:
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& line : rt.log().lines()) {
      if (line.starts_with("play ")) out.push_back(line.substr(5));
    }
    rt.log().clear();
    return out;
  }

  // The dealt pieces in slot order.
  static std::vector<int> trayPieces(const PuzzleVisit& v) {
    std::vector<int> out;
    for (const TraySlot& slot : kTraySlots) {
      for (const PuzzlePiece& p : v.board().pieces()) {
        if (!p.placed && p.picked && p.trayx == slot.x && p.trayy == slot.y) {
          out.push_back(p.number);
        }
      }
    }
    return out;
  }

  static std::size_t stackIndex(const PuzzleVisit& v, const platform::DisplayRef& object) {
    const auto& children = v.group()->children();
    return static_cast<std::size_t>(std::find(children.begin(), children.end(), object) -
                                    children.begin());
  }
};

TEST_F(PiecePlay, EveryPieceDraggedHomeSnapsWithAChimeAndRefillsItsSlot) {
  for (int count : {9, 12, 16, 20, 24}) {
    SCOPED_TRACE(count);
    PuzzleVisit& v = play(1, count);
    for (int placed = 1; placed <= count; ++placed) {
      const PuzzlePiece& piece = v.board().pieces()[trayPieces(v).front()];
      const double slotx = piece.trayx, sloty = piece.trayy;
      dragTo(piece, piece.homex + 12, piece.homey - 20);
      // The last piece reveals the reward picture with the applause.
      std::vector<std::string> wanted = {"boing2.wav", "chime.wav"};
      if (placed == count) wanted.emplace_back("applause.wav");
      ASSERT_EQ(sounds(), wanted) << "piece " << piece.number;
      EXPECT_TRUE(piece.placed);
      EXPECT_EQ(piece.image->x(), piece.homex);
      EXPECT_EQ(piece.image->y(), piece.homey);
      EXPECT_FALSE(piece.image->hasTouchListeners());
      EXPECT_EQ(v.board().placedcount(), placed);
      EXPECT_TRUE(v.board().dragfree());
      EXPECT_EQ(v.board().freedslot().x, slotx);
      EXPECT_EQ(v.board().freedslot().y, sloty);
      // While twelve or more are left the freed place is dealt again at once.
      bool slotHolds = false;
      for (const PuzzlePiece& p : v.board().pieces()) {
        slotHolds = slotHolds || (!p.placed && p.trayx == slotx && p.trayy == sloty);
      }
      EXPECT_EQ(slotHolds, count - placed >= 12) << "after " << placed;
    }
    EXPECT_TRUE(v.board().pieces().allPlaced());
    change("title");
  }
}

TEST_F(PiecePlay, APieceLetGoAwayFromHomeGlidesBackToItsSlotWithTheReturnSound) {
  PuzzleVisit& v = play(1, 12);
  const PuzzlePiece& piece = v.board().pieces()[trayPieces(v).front()];
  dragTo(piece, piece.homex + 40, piece.homey);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav", "return1.wav"}));
  EXPECT_FALSE(piece.held);
  EXPECT_FALSE(piece.placed);
  // Grown to full size while held; let go, it shrinks and glides home to rest within a unit.
  EXPECT_GT(piece.image->xScale(), v.board().trayscale());
  host.frames(60);
  EXPECT_LE(std::abs(piece.image->x() - piece.trayx), 1);
  EXPECT_LE(std::abs(piece.image->y() - piece.trayy), 1);
  EXPECT_DOUBLE_EQ(piece.image->xScale(), v.board().trayscale());
  EXPECT_DOUBLE_EQ(piece.image->yScale(), v.board().trayscale());
  EXPECT_TRUE(piece.image->hasTouchListeners());
  // Raised on pick-up above everything, the buttons included, and left there.
  EXPECT_EQ(stackIndex(v, piece.image), v.group()->numChildren() - 1);

  // A tap in the tray: picked up and let go at once.
  const PuzzlePiece& other = v.board().pieces()[trayPieces(v)[1]];
  const Point p = touchPoint(other);
  host.tap(p.x, p.y);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav", "return1.wav"}));
  EXPECT_EQ(other.image->x(), other.trayx);
  EXPECT_EQ(v.board().placedcount(), 0);
}

TEST_F(PiecePlay, ACancelledTouchLeavesThePieceHeldWhereItWas) {
  PuzzleVisit& v = play(1, 9);
  const PuzzlePiece& piece = v.board().pieces()[trayPieces(v).front()];
  const Point p = touchPoint(piece);
  host.down(p.x, p.y);
  host.move(p.x + 100, p.y + 10);
  host.touch(TouchPhase::cancelled, p.x + 100, p.y + 10, 0);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav"}));
  EXPECT_TRUE(piece.held);
  EXPECT_FALSE(piece.drag.active());
  EXPECT_TRUE(v.board().dragfree());
  EXPECT_FALSE(piece.placed);
  EXPECT_NEAR(piece.image->x(), piece.trayx + 100, 1e-9);
  // The next release on it is judged as usual.
  dragTo(piece, piece.homex, piece.homey);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav", "chime.wav"}));
  EXPECT_TRUE(piece.placed);
}

// Cancelled with the middle of its box off the content area (not its anchor, which may lie far
// from it), a piece glides back to its slot at tray size; cancelled on it, it stays held there.
TEST_F(PiecePlay, ADragCancelledOffTheScreenSendsThePieceBackToItsSlot) {
  PuzzleVisit& v = play(1, 24);
  struct Case {
    double centreX, centreY;
    bool back;
  };
  const Case cases[] = {{-0.5, 160, true},   {0.5, 160, false},  {479.5, 160, false},
                        {480.5, 160, true},  {240, -0.5, true},  {240, 0.5, false},
                        {240, 319.5, false}, {240, 320.5, true}, {700, 500, true},
                        {-30, -30, true},    {300, 200, false}};
  // The dealt piece whose anchor lies furthest above the middle of its box.
  const std::vector<int> dealt = trayPieces(v);
  const PuzzlePiece& piece =
      v.board().pieces()[*std::min_element(dealt.begin(), dealt.end(), [&](int a, int b) {
        return v.board().pieces()[a].anchory < v.board().pieces()[b].anchory;
      })];
  ASSERT_LT(piece.anchory, 0.45);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.centreX) + ", " + std::to_string(c.centreY));
    const Point p = touchPoint(piece);
    host.down(p.x, p.y);
    host.frames(6);  // grown to full size
    ASSERT_DOUBLE_EQ(piece.image->xScale(), v.board().fullscale());
    const double dx = (0.5 - piece.anchorx) * piece.image->width() * v.board().fullscale();
    const double dy = (0.5 - piece.anchory) * piece.image->height() * v.board().fullscale();
    const double x = c.centreX - dx, y = c.centreY - dy;
    const Point to{p.x + x - piece.image->x(), p.y + y - piece.image->y()};
    host.move(to.x, to.y);
    host.touch(TouchPhase::cancelled, to.x, to.y, 0);
    EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav"}));
    EXPECT_TRUE(v.board().dragfree());
    EXPECT_EQ(piece.held, !c.back);
    host.frames(70);
    if (c.back) {
      EXPECT_LE(std::abs(piece.image->x() - piece.trayx), 1);
      EXPECT_LE(std::abs(piece.image->y() - piece.trayy), 1);
      EXPECT_DOUBLE_EQ(piece.image->xScale(), v.board().trayscale());
    } else {
      EXPECT_NEAR(piece.image->x(), x, 1e-9);
      EXPECT_NEAR(piece.image->y(), y, 1e-9);
      EXPECT_DOUBLE_EQ(piece.image->xScale(), v.board().fullscale());
      // A tap lets it go astray, back to the tray for the next case.
      const Point q = touchPoint(piece);
      host.tap(q.x, q.y);
      host.frames(70);
      sounds();
    }
  }
}

TEST_F(PiecePlay, AFingerSlidingOntoAPieceWhileNoneIsHeldPicksItUp) {
  PuzzleVisit& v = play(1, 16);
  const PuzzlePiece& piece = v.board().pieces()[trayPieces(v)[2]];
  const Point p = touchPoint(piece);
  // Found before the held piece grows over it.
  const PuzzlePiece& next = v.board().pieces()[trayPieces(v)[3]];
  const Point q = touchPoint(next);
  host.down(300, 200);  // the empty board
  host.move(p.x, p.y);
  EXPECT_TRUE(piece.held);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav"}));
  // Picked up with the offset of that moment: it does not jump under the finger.
  EXPECT_EQ(piece.image->x(), piece.trayx);
  host.move(p.x + 30, p.y);
  EXPECT_NEAR(piece.image->x(), piece.trayx + 30, 1e-9);
  // While it is held, sliding over another piece picks nothing else up.
  host.move(q.x, q.y);
  EXPECT_FALSE(next.held);
  host.up(q.x, q.y);
  EXPECT_FALSE(piece.held);
}

TEST_F(PiecePlay, ThePlacementThatLeavesTwelveFadesTheRandomizeButtonOnce) {
  PuzzleVisit& v = play(1, 16);
  EXPECT_DOUBLE_EQ(v.buttons().randomizebutton()->alpha(), 1);
  for (int placed = 1; placed <= 5; ++placed) {
    const PuzzlePiece& piece = v.board().pieces()[trayPieces(v).front()];
    dragTo(piece, piece.homex, piece.homey);
    EXPECT_EQ(v.buttons().randomizegone(), placed >= 4) << placed;
    host.advanceMs(450);
    EXPECT_DOUBLE_EQ(v.buttons().randomizebutton()->alpha(), placed >= 4 ? 0 : 1) << placed;
  }
}

TEST_F(PiecePlay, PlacingPiecesFiveOnwardsRaisesTheBackButton) {
  PuzzleVisit& v = play(1, 9);
  const PuzzlePiece& second = v.board().pieces()[2];
  dragTo(second, second.homex, second.homey);  // raised above the buttons on pick-up
  EXPECT_GT(stackIndex(v, second.image), stackIndex(v, v.buttons().backbutton()));
  const PuzzlePiece& seventh = v.board().pieces()[7];
  dragTo(seventh, seventh.homex, seventh.homey);
  EXPECT_EQ(stackIndex(v, v.buttons().backbutton()), v.group()->numChildren() - 1);
  const PuzzlePiece& fourth = v.board().pieces()[4];
  dragTo(fourth, fourth.homex, fourth.homey);
  EXPECT_GT(stackIndex(v, fourth.image), stackIndex(v, v.buttons().backbutton()));
}

TEST_F(PiecePlay, APlacedPieceTakesNoTouchesAndPassesThemOn) {
  PuzzleVisit& v = play(1, 9);
  const PuzzlePiece& piece = v.board().pieces()[5];
  dragTo(piece, piece.homex, piece.homey);
  sounds();
  host.tap(piece.homex, piece.homey);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(v.board().placedcount(), 1);
}

// Only pieces 1 to N exist and carry a handler; the first deal fills the tray as the count says.
TEST_F(PiecePlay, TheSceneBuildsDealsAndWiresExactlyTheCount) {
  for (int count : {9, 12, 16, 20, 24}) {
    SCOPED_TRACE(count);
    PuzzleVisit& v = play(3, count);
    ASSERT_EQ(v.board().pieces().count(), count);
    EXPECT_EQ(v.board().tray().traysize(), count == 9 ? 9 : 12);
    EXPECT_EQ(trayPieces(v).size(), static_cast<std::size_t>(std::min(count, 12)));
    for (const PuzzlePiece& p : v.board().pieces()) {
      EXPECT_TRUE(p.image->hasTouchListeners()) << p.number;
      EXPECT_EQ(p.image->visible(), p.picked) << p.number;
    }
    std::vector<std::string> touchable;
    for (const auto& place : platform::touchableObjects(rt, "piece")) {
      if (place.touch) touchable.push_back(place.name);
    }
    EXPECT_EQ(touchable.size(), static_cast<std::size_t>(std::min(count, 12)));
    change("title");
  }
}

}  // namespace
}  // namespace quindle::scenes::puzzle
