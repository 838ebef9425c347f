// A finished board must read as one picture: placed neighbours overlap at every seam, so the
// outline under them shows nowhere between them. The same game is played twice, with the
// outline on and off, and the two screens must not differ by a single pixel.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "sheets/piececuts.h"
#include "support/game_process.h"
#include "support/play_test.h"
#include "support/puzzle_play.h"
#include "support/screen_compare.h"

namespace quindle::testing {
namespace {

// Every piece home: all but the last dragged home and let go, the last held on its home with
// the finger still down, since letting it go would put the reward picture over the board.
platform::PixelImage boardWithEveryPieceHome(const std::string& window, int count, bool outline) {
  GameProcess game({"--seed", "7", "--window", window});
  game.send(std::string("set outline ") + (outline ? "true" : "false"));
  openPuzzle(game, 3, count);
  eachPiece(game, count, [&](const ListedObject& piece, const sheets::PieceCut& home, int i) {
    if (i + 1 < count) {
      game.send(dragLine(piece, home.homeX, home.homeY));
      EXPECT_EQ(printed(game).back(), "play chime.wav") << piece.name;
      return;
    }
    const Stroke s = strokeTo(piece, home.homeX, home.homeY);
    game.send("down " + point(s.fromX, s.fromY));
    game.send("move " + point(s.toX, s.toY));
    game.send("frames 6");  // grown to full size
    const std::optional<ListedObject> held = game.object(piece.name);
    EXPECT_TRUE(held && held->x == home.homeX && held->y == home.homeY) << piece.name;
  });
  game.send("shot board.png");
  EXPECT_EQ(game.finish(), 0) << game.errors();
  auto shot = platform::readImageFile((game.folder() / "board.png").string());
  EXPECT_TRUE(shot);
  return shot ? std::move(*shot) : platform::PixelImage();
}

// How many pixels differ at all, and where the first one lies.
std::string differences(const platform::PixelImage& a, const platform::PixelImage& b) {
  if (a.width() != b.width() || a.height() != b.height()) return "the screens differ in size";
  long count = 0;
  std::string first;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const platform::Rgba p = a.data()[y * a.width() + x], q = b.data()[y * b.width() + x];
      if (p.r == q.r && p.g == q.g && p.b == q.b) continue;
      if (count++ == 0)
        first = " the first at pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

class Seams : public ::testing::TestWithParam<std::tuple<std::string, int>> {};

TEST_P(Seams, NoOutlineShowsBetweenPlacedPieces) {
  const auto& [window, count] = GetParam();
  const platform::PixelImage on = boardWithEveryPieceHome(window, count, true);
  const platform::PixelImage off = boardWithEveryPieceHome(window, count, false);
  ASSERT_GT(on.width(), 0);
  EXPECT_EQ(differences(on, off), "");
}

// The "@2x" pieces at one and two pixels a unit, the "@4x" ones at four, and laptops' and a
// monitor's screens where neither falls on whole pixels; each with every count.
INSTANTIATE_TEST_SUITE_P(EveryCountAndResolution, Seams,
                         ::testing::Combine(::testing::Values("480x320", "960x640", "1280x800",
                                                              "1366x768", "1920x1080", "1920x1280"),
                                            ::testing::ValuesIn(sheets::kPieceCounts)),
                         [](const auto& info) {
                           return "screen" + std::get<0>(info.param) + "_" +
                                  std::to_string(std::get<1>(info.param)) + "pieces";
                         });

}  // namespace
}  // namespace quindle::testing
