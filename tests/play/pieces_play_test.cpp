#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game_process.h"
#include "sheets/piececuts.h"

namespace quindle::testing {
namespace {

// Past the splash and the title's crossfade, opens puzzle 1 with the count and waits out its own.
void openPuzzle(GameProcess& game, int count) {
  game.send("wait 5600");
  game.send("set numberofpieces " + std::to_string(count));
  game.send("goto puzzle1");
  game.send("wait 1100");
  game.send("expect-scene puzzle1");
}

std::string number(double v) { return std::to_string(v); }

// A child's game: find a piece in the tray, drag it home, again and again until none is left.
TEST(PlayPieces, EveryPieceDraggedHomeChimesOnceInOrder) {
  for (int count : sheets::kPieceCounts) {
    SCOPED_TRACE(count);
    GameProcess game({"--seed", "11"});
    openPuzzle(game, count);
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
    openPuzzle(game, 24);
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

}  // namespace
}  // namespace quindle::testing
