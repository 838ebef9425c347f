/*
 * Drives the piece handlers with simulated touches and judges them by the state of the pieces, the
 * order of the group's children and the sounds in the runtime log. Board::build wires pieces,
 * tray, buttons and handlers to one PlayState, and has to run before the other helpers because the
 * group does not exist until then. Tests then find a point that reaches a piece, drag or tap there
 * and compare. Reading the sounds also empties the log, so a comparison covers just what was
 * played since the last one.
 */
#include "scenes/puzzle/piecehandlers.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/particles.h"
#include "platform/random.h"
#include "platform/sound.h"

namespace quindle::scenes::puzzle {
namespace {

using platform::HeadlessHost;
using platform::Point;
using platform::TouchPhase;

TEST(PieceHandlers, TheReleaseWindowAroundHomeIsStrictOnBothAxes) {
  struct Case {
    double x, y;
    bool snaps;
  };
  // Home (150, 70), margin 40.
  const Case cases[] = {
      {150, 70, true},       {189.9, 30.1, true},  {110.1, 109.9, true}, {190, 70, false},
      {110, 70, false},      {150, 110, false},    {150, 30, false},     {189.9, 110, false},
      {250, 70, false},      {150, 200, false},    {189.99, 70, true},   {60, 278, false},
  };
  // Both distances must be below the margin: (189.9, 30.1) is 39.9 off on each axis and snaps,
  // while (189.9, 110) fails on y alone, being exactly 40 away.
  for (const Case& c : cases) {
    EXPECT_EQ(snapsHome(c.x, c.y, 150, 70, 40), c.snaps) << c.x << ", " << c.y;
  }
  // The window is the margin's, whatever it is.
  EXPECT_TRUE(snapsHome(160, 70, 150, 70, 11));
  // 161 - 150 = 11 equals the margin, and the comparison is strict.
  EXPECT_FALSE(snapsHome(161, 70, 150, 70, 11));
}

// The pieces, tray, buttons and sounds of a puzzle, with the handlers wired, in a headless host.
class Board : public ::testing::Test {
 protected:
  // Can be called again within one test: the old group leaves the stage, and the handlers are
  // dropped before the tray they were given. The fixed seed makes the deal the same on each run.
  // Clearing the log last keeps anything logged while building out of the first sounds() result.
  void build(int count) {
    auto& runtime = host.runtime();
    if (group) group->removeSelf();
    handlers.reset();
    tray.reset();
    play = {};
    checks = 0;
    platform::randomSource().seed(7);
    group = runtime.newGroup();
    runtime.stage().insert(group);
    auto& sound = runtime.service<platform::Sound>();
    boing = sound.load("boing2.wav");
    chime = sound.load("chime.wav");
    ret = sound.load("return1.wav");
    runtime.service<platform::Particles>().newEmitter("E1", 348, 254, 0, false, false);
    pieces.reset(count);
    pieces.cut(kSet2x);
    sheet = loadPieceSheet(runtime, "puzzle1", count, kSet2x);
    pieces.build(runtime, sheet, kSet2x, trayScale(count), *group);
    tray.emplace(pieces, [](int n) { return platform::randomSource().wholeNumber(n); });
    tray->firstDeal();
    buttons.make(runtime, count, std::nullopt);
    group->insert(buttons.randomizebutton);
    group->insert(buttons.backbutton);
    handlers.emplace(PieceHandlerLinks{runtime, *group, pieces, *tray, play, buttons, boing,
                                       chime, ret, 40.0, [this] { ++checks; }});
    handlers->attachAll();
    runtime.log().clear();
  }

  // A point where a touch reaches the piece, as a child would find it.
  Point touchPoint(const PuzzlePiece& piece) {
    // Tries the anchor first, then the top and bottom edges of squares growing by one unit up to
    // 29, until the piece is the frontmost object under the point. The anchor alone would not do,
    // since another piece or a button may lie over it or the mask may be clear there.
    const auto& image = piece.image;
    for (double r = 0; r < 30; r += 1) {
      for (double dx = -r; dx <= r; dx += 1) {
        for (double dy : {-r, r}) {
          const Point p{image->x() + dx, image->y() + dy};
          auto under = platform::objectsAt(host.runtime().stage(), p);
          if (!under.empty() && under.front() == image) return p;
        }
      }
    }
    ADD_FAILURE() << image->name << " cannot be touched";
    return {image->x(), image->y()};
  }

  // Picks the piece up and lets it go with its anchor at (x, y).
  void dragTo(const PuzzlePiece& piece, double x, double y) {
    // The finger travels by the vector the anchor has to travel, so the grip point does not
    // matter: from an anchor at (60, 278) to a target of (150, 70) it moves by (90, -208) wherever
    // it took hold.
    const Point from = touchPoint(piece);
    host.drag(from.x, from.y, from.x + x - piece.image->x(), from.y + y - piece.image->y(), 200);
  }

  // Returns the names of the sounds played since the log was last cleared, in playing order, then
  // clears the whole log, lines of other kinds included.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& line : host.runtime().log().lines()) {
      if (line.starts_with("play ")) out.push_back(line.substr(5));
    }
    host.runtime().log().clear();
    return out;
  }

  // The dealt pieces in slot order.
  std::vector<int> trayPieces() {
    // Pieces are matched by their stored tray coordinates, not by where the image is now, so a
    // piece dragged out without being placed is still found through its slot.
    std::vector<int> out;
    for (const TraySlot& slot : kTraySlots) {
      for (const PuzzlePiece& p : pieces) {
        if (!p.placed && p.picked && p.trayx == slot.x && p.trayy == slot.y) out.push_back(p.number);
      }
    }
    return out;
  }

  // A higher index is drawn later and so lies further up; an object that is not in the group gives
  // the number of children.
  std::size_t stackIndex(const platform::DisplayRef& object) {
    const auto& children = group->children();
    return static_cast<std::size_t>(std::find(children.begin(), children.end(), object) -
                                    children.begin());
  }

  // Members are destroyed in reverse order, so the handlers go first and the host, whose runtime
  // the rest was built from, goes last.
  HeadlessHost host;
  std::shared_ptr<platform::Group> group;
  platform::SoundHandle boing, chime, ret;
  std::shared_ptr<platform::ImageSheet> sheet;
  Pieces pieces;
  std::optional<Tray> tray;
  PlayState play;
  Buttons buttons;
  std::optional<PieceHandlers> handlers;
  // Raised by the callback handed to the handlers.
  int checks = 0;
};

TEST_F(Board, EveryPieceDraggedHomeSnapsWithAChimeAndRefillsItsSlot) {
  for (int count : {9, 12, 16, 20, 24}) {
    SCOPED_TRACE(count);
    build(count);
    for (int placed = 1; placed <= count; ++placed) {
      const int k = trayPieces().front();
      PuzzlePiece& piece = pieces[k];
      const int slotx = piece.trayx, sloty = piece.trayy;
      // An offset of (12, -20) lies inside the margin of 40, so the exact home position checked
      // below can come only from the snap.
      dragTo(piece, piece.homex + 12, piece.homey - 20);
      ASSERT_EQ(sounds(), (std::vector<std::string>{"boing2.wav", "chime.wav"})) << "piece " << k;
      EXPECT_TRUE(piece.placed);
      EXPECT_EQ(piece.image->x(), piece.homex);
      EXPECT_EQ(piece.image->y(), piece.homey);
      EXPECT_FALSE(piece.image->hasTouchListeners());
      EXPECT_EQ(play.placedcount, placed);
      EXPECT_EQ(checks, placed);
      EXPECT_TRUE(play.dragfree);
      EXPECT_EQ(play.freedslotx, slotx);
      EXPECT_EQ(play.freedsloty, sloty);
      // While twelve or more are left the freed place is dealt again at once.
      const bool refilled = count - placed >= 12;
      // With 16 pieces the fourth placement leaves 12 and the slot is filled again; the fifth
      // leaves 11 and it stays empty. Puzzles of 9 and 12 never refill.
      bool slotHolds = false;
      for (const PuzzlePiece& p : pieces) {
        slotHolds = slotHolds || (!p.placed && p.trayx == slotx && p.trayy == sloty);
      }
      EXPECT_EQ(slotHolds, refilled) << "after " << placed;
    }
    EXPECT_TRUE(pieces.allPlaced());
  }
}

TEST_F(Board, APieceLetGoAwayFromHomeStaysWhereItIsLeftWithTheReturnSound) {
  build(12);
  PuzzlePiece& piece = pieces[6];
  // Exactly the margin away on x, the nearest distance that no longer snaps.
  dragTo(piece, piece.homex + 40, piece.homey);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav", "return1.wav"}));
  EXPECT_FALSE(piece.held);
  EXPECT_FALSE(piece.placed);
  EXPECT_NEAR(piece.image->x(), piece.homex + 40, 1e-9);
  EXPECT_TRUE(piece.image->hasTouchListeners());
  // Raised on pick-up above everything, buttons included, and left there.
  EXPECT_EQ(stackIndex(piece.image), group->numChildren() - 1);

  // A tap in the tray: picked up and let go at once.
  PuzzlePiece& other = pieces[trayPieces().front()];
  const Point p = touchPoint(other);
  host.tap(p.x, p.y);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav", "return1.wav"}));
  // Exact equality holds because a tap has no movement between picking up and letting go.
  EXPECT_EQ(other.image->x(), other.trayx);
  EXPECT_EQ(play.placedcount, 0);
}

TEST_F(Board, ACancelledTouchLeavesThePieceHeldWhereItWas) {
  build(9);
  PuzzlePiece& piece = pieces[trayPieces().front()];
  const Point p = touchPoint(piece);
  host.down(p.x, p.y);
  host.move(p.x + 100, p.y + 10);
  host.touch(TouchPhase::cancelled, p.x + 100, p.y + 10, 0);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav"}));
  // Cancelling gives back the focus and frees the drag, but it is no release: held stays set,
  // neither the chime nor the return sound plays, and the piece keeps its dragged position.
  EXPECT_TRUE(piece.held);
  EXPECT_FALSE(piece.isFocus);
  EXPECT_TRUE(play.dragfree);
  EXPECT_FALSE(piece.placed);
  EXPECT_NEAR(piece.image->x(), piece.trayx + 100, 1e-9);
  // The next release on it is judged as usual.
  dragTo(piece, piece.homex, piece.homey);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav", "chime.wav"}));
  EXPECT_TRUE(piece.placed);
}

TEST_F(Board, AFingerSlidingOntoAPieceWhileNoneIsHeldPicksItUp) {
  build(16);
  // The third dealt piece in slot order; the fourth serves below as the one that must not be
  // taken.
  PuzzlePiece& piece = pieces[trayPieces()[2]];
  const Point p = touchPoint(piece);
  host.down(300, 300);  // the empty board
  host.move(p.x, p.y);
  EXPECT_TRUE(piece.held);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"boing2.wav"}));
  // Picked up with the offset of that moment: it does not jump under the finger.
  EXPECT_EQ(piece.image->x(), piece.trayx);
  host.move(p.x + 30, p.y);
  EXPECT_NEAR(piece.image->x(), piece.trayx + 30, 1e-9);
  // While it is held, sliding over another piece picks nothing else up.
  PuzzlePiece& next = pieces[trayPieces()[3]];
  host.move(next.image->x(), next.image->y());
  EXPECT_FALSE(next.held);
  host.up(next.image->x(), next.image->y());
  EXPECT_FALSE(piece.held);
}

TEST_F(Board, ThePlacementThatLeavesTwelveFadesTheRandomizeButtonOnce) {
  build(16);
  EXPECT_DOUBLE_EQ(buttons.randomizebutton->alpha(), 1);
  for (int placed = 1; placed <= 5; ++placed) {
    PuzzlePiece& piece = pieces[trayPieces().front()];
    dragTo(piece, piece.homex, piece.homey);
    // Placing the fourth of 16 leaves twelve, which sets the flag at once; the button's alpha is
    // read only after 450 ms, when the fade has ended.
    EXPECT_EQ(play.randomizegone, placed >= 4) << placed;
    host.advanceMs(450);
    EXPECT_DOUBLE_EQ(buttons.randomizebutton->alpha(), placed >= 4 ? 0 : 1) << placed;
  }
}

TEST_F(Board, PlacingPiecesFiveOnwardsRaisesTheBackButton) {
  build(9);
  PuzzlePiece& first = pieces[2];
  dragTo(first, first.homex, first.homey);  // raised above the buttons on pick-up
  EXPECT_GT(stackIndex(first.image), stackIndex(buttons.backbutton));
  // The rule goes by the piece's number, not by how many are placed: piece 7, placed second,
  // brings the button to the top, while piece 4, placed third, stays above it.
  PuzzlePiece& seventh = pieces[7];
  dragTo(seventh, seventh.homex, seventh.homey);
  EXPECT_EQ(stackIndex(buttons.backbutton), group->numChildren() - 1);
  PuzzlePiece& fourth = pieces[4];
  dragTo(fourth, fourth.homex, fourth.homey);
  EXPECT_GT(stackIndex(fourth.image), stackIndex(buttons.backbutton));
}

TEST_F(Board, APlacedPieceTakesNoTouchesAndPassesThemOn) {
  build(9);
  PuzzlePiece& piece = pieces[5];
  dragTo(piece, piece.homex, piece.homey);
  // Empties the log of the drag's own sounds, so that the check below hears the tap alone.
  sounds();
  host.tap(piece.homex, piece.homey);
  EXPECT_TRUE(sounds().empty());
  EXPECT_EQ(play.placedcount, 1);
}

}  // namespace
}  // namespace quindle::scenes::puzzle
