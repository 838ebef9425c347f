#include "scenes/puzzle/tray.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <vector>

namespace quindle::scenes::puzzle {
namespace {

// Hands out the numbers it was given, then walks 1, 2, 3, ... so every deal ends.
class ScriptedDraws {
 public:
  explicit ScriptedDraws(std::vector<int> numbers) : queue_(numbers.begin(), numbers.end()) {}
  DrawNumber source() {
    return [this](int n) {
      ++drawn_;
      if (!queue_.empty()) {
        const int v = queue_.front();
        queue_.pop_front();
        return v;
      }
      next_ = next_ % n + 1;
      return next_;
    };
  }
  void push(std::vector<int> numbers) {
    queue_.insert(queue_.end(), numbers.begin(), numbers.end());
  }
  int drawn() const { return drawn_; }

 private:
  std::deque<int> queue_;
  int next_ = 0;
  int drawn_ = 0;
};

// Records with bare images, as the building leaves them: shown at the origin, not dealt.
Pieces builtPieces(int count) {
  Pieces pieces;
  pieces.reset(count);
  for (PuzzlePiece& p : pieces) {
    p.image = std::make_shared<platform::Image>(40, 40);
    p.homex = 100 + 10 * p.number;
    p.homey = 50;
  }
  return pieces;
}

std::vector<int> dealtInSlotOrder(const Pieces& pieces) {
  std::vector<int> order;
  for (const TraySlot& slot : kTraySlots) {
    for (const PuzzlePiece& p : pieces) {
      if (!p.placed && p.picked && p.trayx == slot.x && p.trayy == slot.y)
        order.push_back(p.number);
    }
  }
  return order;
}

// The tray invariant: min(U, 12) unplaced pieces dealt in distinct slots, shown where they wait;
// the others hidden at (0, 0).
void expectTrayInvariant(const Pieces& pieces, int traysize) {
  int unplaced = 0, dealt = 0;
  std::set<std::pair<int, int>> places;
  for (const PuzzlePiece& p : pieces) {
    if (p.placed) {
      EXPECT_TRUE(p.picked) << p.number;
      continue;
    }
    ++unplaced;
    if (p.picked) {
      ++dealt;
      EXPECT_TRUE(p.image->visible()) << p.number;
      EXPECT_TRUE(places.insert({p.trayx, p.trayy}).second) << "two pieces share a slot";
    } else {
      EXPECT_FALSE(p.image->visible()) << p.number;
      EXPECT_EQ(p.trayx, 0);
      EXPECT_EQ(p.trayy, 0);
      EXPECT_EQ(p.image->x(), 0);
      EXPECT_EQ(p.image->y(), 0);
    }
  }
  EXPECT_EQ(dealt, std::min(unplaced, traysize));
}

TEST(Tray, FirstDealFillsTheLowestSlotsInDrawOrderAndHidesTheRest) {
  ScriptedDraws draws({7, 7, 3, 24, 3, 1, 12, 13, 14, 15, 16, 17, 18, 19, 20});
  Pieces pieces = builtPieces(24);
  Tray tray(pieces, draws.source());
  tray.firstDeal();
  // Draws of a piece already dealt are wasted and take no slot.
  EXPECT_EQ(dealtInSlotOrder(pieces),
            (std::vector<int>{7, 3, 24, 1, 12, 13, 14, 15, 16, 17, 18, 19}));
  EXPECT_EQ(draws.drawn(), 14);
  EXPECT_EQ(tray.traysize(), 12);
  EXPECT_EQ(tray.dealtcount(), 12);
  for (int slot = 1; slot <= 12; ++slot) EXPECT_TRUE(tray.slottaken(slot));
  EXPECT_EQ(pieces[7].image->x(), 24);
  EXPECT_EQ(pieces[7].image->y(), 32);
  EXPECT_EQ(pieces[19].image->x(), 62);
  EXPECT_EQ(pieces[19].image->y(), 278);
  expectTrayInvariant(pieces, 12);
}

TEST(Tray, NinePiecesUseNineSlotsAndNoneWaits) {
  ScriptedDraws draws({9, 8, 7, 6, 5, 4, 3, 2, 1});
  Pieces pieces = builtPieces(9);
  Tray tray(pieces, draws.source());
  tray.firstDeal();
  EXPECT_EQ(tray.traysize(), 9);
  EXPECT_EQ(dealtInSlotOrder(pieces), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1}));
  for (int slot = 1; slot <= 12; ++slot) EXPECT_EQ(tray.slottaken(slot), slot <= 9) << slot;
  for (const PuzzlePiece& p : pieces) EXPECT_TRUE(p.image->visible());
}

TEST(Tray, HideundealtLeavesDealtAndPlacedPiecesAlone) {
  ScriptedDraws draws({});
  Pieces pieces = builtPieces(16);
  Tray tray(pieces, draws.source());
  pieces[2].picked = true;
  pieces[2].trayx = 64;
  pieces[5].picked = pieces[5].placed = true;
  pieces[5].trayx = 22;
  pieces[9].trayx = 62;  // a stale place on a piece not dealt
  tray.hideundealt();
  EXPECT_TRUE(pieces[2].image->visible());
  EXPECT_EQ(pieces[2].trayx, 64);
  EXPECT_TRUE(pieces[5].image->visible());
  EXPECT_EQ(pieces[5].trayx, 22);
  EXPECT_FALSE(pieces[9].image->visible());
  EXPECT_EQ(pieces[9].trayx, 0);
}

// Places the dealt piece in `slot` as a handler does, then refills behind it.
void placeFromSlot(Pieces& pieces, Tray& tray, int& placedcount, int slot) {
  const TraySlot place = kTraySlots[static_cast<std::size_t>(slot - 1)];
  for (PuzzlePiece& p : pieces) {
    if (!p.placed && p.picked && p.trayx == place.x && p.trayy == place.y) {
      p.placed = true;
      p.image->setPosition(p.homex, p.homey);
      ++placedcount;
      tray.refilltray(placedcount, p.trayx, p.trayy);
      return;
    }
  }
  ADD_FAILURE() << "slot " << slot << " is empty";
}

// A tray dealt at construction from the walking draws, and placements from it.
struct Game {
  explicit Game(int count) : pieces(builtPieces(count)), tray(pieces, draws.source()) {
    tray.firstDeal();
  }
  void place(int slot) { placeFromSlot(pieces, tray, placedcount, slot); }
  ScriptedDraws draws{std::vector<int>{}};
  Pieces pieces;
  Tray tray;
  int placedcount = 0;
};

TEST(Tray, EachPlacementRefillsItsSlotUntilTwelveAreLeftThenGapsStay) {
  for (int count : {16, 20, 24}) {
    Game game(count);
    Pieces& pieces = game.pieces;
    for (int i = 1; i <= count - 12; ++i) {
      game.place(1 + (i * 5) % 12);
      expectTrayInvariant(pieces, 12);
      EXPECT_EQ(dealtInSlotOrder(pieces).size(), 12u) << count << " after " << i;
    }
    // From here on every freed slot stays empty and nothing closes the gaps.
    for (int slot = 1; slot <= 12; ++slot) {
      game.place(slot);
      EXPECT_EQ(dealtInSlotOrder(pieces).size(), static_cast<std::size_t>(12 - slot)) << count;
      for (int s = 1; s <= 12; ++s) EXPECT_TRUE(game.tray.slottaken(s));
    }
    EXPECT_TRUE(pieces.allPlaced());
    EXPECT_EQ(game.tray.dealtcount(), 12);
  }
}

TEST(Tray, RefillTakesTheFirstWaitingPieceAtOrAfterTheDrawRoundPastN) {
  ScriptedDraws draws({});
  Pieces pieces = builtPieces(24);
  Tray tray(pieces, draws.source());
  for (int k = 1; k <= 24; ++k) pieces[k].picked = k != 3 && k != 20;  // 3 and 20 wait
  pieces[23].placed = true;
  draws.push({21});
  tray.refilltray(1, 62, 128);
  EXPECT_TRUE(pieces[3].picked);
  EXPECT_EQ(pieces[3].trayx, 62);
  EXPECT_EQ(pieces[3].image->y(), 128);
  EXPECT_TRUE(pieces[3].image->visible());
  EXPECT_FALSE(pieces[20].picked);
  // With nothing waiting (the tray's rule broken) the search stops and the slot stays empty.
  pieces[20].picked = true;
  draws.push({5});
  tray.refilltray(1, 22, 228);
  EXPECT_EQ(draws.drawn(), 2);
  for (const PuzzlePiece& p : pieces) EXPECT_FALSE(p.trayx == 22 && p.trayy == 228) << p.number;
  // Twelve or more placed of 24: no refill, no draw.
  tray.refilltray(13, 22, 228);
  EXPECT_EQ(draws.drawn(), 2);
}

TEST(Tray, ReshuffleRedealsUnplacedPiecesAndKeepsHeldAndPlacedOnesAsTheyAre) {
  Game game(20);
  Pieces& pieces = game.pieces;
  Tray& tray = game.tray;
  game.place(4);
  game.place(9);
  PuzzlePiece& held = pieces[dealtInSlotOrder(pieces)[0]];
  held.held = true;  // let go by a cancelled touch, at full size
  held.image->setScale(0.5);
  held.image->setPosition(300, 200);
  game.draws.push({20, 19, 18, 17, 16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  tray.reshuffletray();
  expectTrayInvariant(pieces, 12);
  EXPECT_EQ(tray.dealtcount(), 12);
  for (int slot = 1; slot <= 12; ++slot) EXPECT_TRUE(tray.slottaken(slot));
  EXPECT_TRUE(held.held);
  EXPECT_DOUBLE_EQ(held.image->xScale(), 0.5);
  EXPECT_EQ(held.image->x(), held.trayx);  // moved at once, no glide
  EXPECT_EQ(held.image->y(), held.trayy);
  for (const PuzzlePiece& p : pieces) {
    if (!p.placed) continue;
    EXPECT_EQ(p.image->x(), p.homex);
    EXPECT_TRUE(p.picked);
  }
  // The twelve dealt come from the draws, placed pieces stepped over.
  std::vector<int> expected;
  for (int k = 20; k >= 1 && expected.size() < 12; --k) {
    if (!pieces[k].placed) expected.push_back(k);
  }
  EXPECT_EQ(dealtInSlotOrder(pieces), expected);
}

TEST(Tray, ReshuffleWithTwelveOrFewerUnplacedChangesNothing) {
  Game game(16);
  for (int slot : {1, 2, 3, 4}) game.place(slot);
  const std::vector<int> before = dealtInSlotOrder(game.pieces);
  const int drawn = game.draws.drawn();
  game.tray.reshuffletray();
  EXPECT_EQ(dealtInSlotOrder(game.pieces), before);
  EXPECT_EQ(game.draws.drawn(), drawn);
}

}  // namespace
}  // namespace quindle::scenes::puzzle
