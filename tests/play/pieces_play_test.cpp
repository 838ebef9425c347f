#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "sheets/piececuts.h"
#include "support/game_process.h"
#include "support/puzzle_play.h"

namespace quindle::testing {
namespace {

std::string number(double v) { return std::to_string(v); }

// A child's game: find a piece in the tray, drag it home, again and again until none is left.
TEST(PlayPieces, EveryPieceDraggedHomeChimesOnceInOrder) {
  for (int count : sheets::kPieceCounts) {
    SCOPED_TRACE(count);
    GameProcess game({"--seed", "11"});
    openPuzzle(game, 1, count);
    const sheets::Cut* cut = sheets::findCut(count);
    ASSERT_NE(cut, nullptr);
    std::vector<std::string> placedNames;
    for (int placed = 0; placed < count; ++placed) {
      const auto listed = game.objects("piece");
      auto piece = std::find_if(listed.begin(), listed.end(), [&](const ListedObject& o) {
        return o.touchX &&
               std::find(placedNames.begin(), placedNames.end(), o.name) == placedNames.end();
      });
      ASSERT_NE(piece, listed.end()) << "no piece left to touch after " << placed;
      const int k = std::stoi(piece->name.substr(5));
      const sheets::PieceCut& home = cut->piece(k);
      const double tx = *piece->touchX, ty = *piece->touchY;
      const std::string drag = "drag " + number(tx) + ' ' + number(ty) + ' ' +
                               number(tx + home.homeX - piece->x) + ' ' +
                               number(ty + home.homeY - piece->y) + " 300";
      game.send(drag);
      game.send("objects nothing");
      std::vector<std::string> sounds;
      for (const auto& line : game.readUntil("objects end")) {
        if (line.starts_with("play ")) sounds.push_back(line);
      }
      // The last piece reveals the reward picture with the applause.
      std::vector<std::string> wanted = {"play boing2.wav", "play chime.wav"};
      if (placed == count - 1) wanted.emplace_back("play applause.wav");
      ASSERT_EQ(sounds, wanted) << drag;
      placedNames.push_back(piece->name);
    }
    EXPECT_EQ(game.finish(), 0) << game.errors();
  }
}

TEST(PlayPieces, TwoRunsWithOneSeedDealTheSameTray) {
  auto deal = [] {
    GameProcess game({"--seed", "4"});
    openPuzzle(game, 1, 24);
    auto listed = game.objects("piece");
    EXPECT_EQ(game.finish(), 0) << game.errors();
    std::vector<std::string> out;
    for (const auto& o : listed) out.push_back(o.name + ' ' + number(o.x) + ' ' + number(o.y));
    return out;
  };
  const auto first = deal();
  EXPECT_EQ(first.size(), 12u);
  EXPECT_EQ(first, deal());
}

// The window losing the focus mid-drag: a piece cancelled off the screen glides home to its slot,
// one cancelled on the board stays where it was; either way the puzzle can still be finished.
TEST(PlayPieces, ADragCancelledOffTheScreenComesBackAndOneOnTheBoardStays) {
  struct Case {
    double moveX, moveY;  // where the finger is when the touch is cancelled
    bool back;
  };
  for (const Case c : {Case{700, 500, true}, Case{380, 244, false}}) {
    SCOPED_TRACE(c.moveX);
    GameProcess game({"--seed", "7"});
    openPuzzle(game, 4, 9);
    const std::optional<ListedObject> dealt = game.object("piece9");
    ASSERT_TRUE(dealt && dealt->touchX);
    const double tx = *dealt->touchX, ty = *dealt->touchY;
    cancelledDrag(game, tx, ty, c.moveX, c.moveY);
    game.send("frames 60");
    const std::optional<ListedObject> after = game.object("piece9");
    ASSERT_TRUE(after && after->touchX) << "piece9 cannot be touched again";
    if (c.back) {
      // The glide comes to rest within a unit of the slot.
      EXPECT_NEAR(after->x, dealt->x, 1);
      EXPECT_NEAR(after->y, dealt->y, 1);
    } else {
      EXPECT_EQ(after->x, c.moveX - tx + dealt->x);
      EXPECT_EQ(after->y, c.moveY - ty + dealt->y);
    }
    const auto drags = dragEveryPieceHome(game, 9);
    ASSERT_FALSE(drags.empty());
    EXPECT_EQ(drags.back().back(), "play applause.wav");
    EXPECT_EQ(game.finish(), 0) << game.errors();
  }
}

}  // namespace
}  // namespace quindle::testing
