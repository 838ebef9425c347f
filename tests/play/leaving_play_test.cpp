/*
 * Plays each puzzle through the real game process from opening to the title, checking the printed
 * lines for sounds and scene changes; the two ways of leaving share the solving steps and the
 * final checks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/puzzle_play.h"

namespace quindle::testing {
namespace {

enum class Way { backButton, backKey };

class LeavingPlay : public ::testing::TestWithParam<std::tuple<int, Way>> {};

// Counts whole-line matches only: a line with anything before or after the text is not counted.
int count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

// Solved, the egg game played, and left: by the back button after the eggs, by the Back key in
// the middle of the egg game. Either way the title comes once.
TEST_P(LeavingPlay, SolvedPlayedAndLeftReachesTheTitleOnce) {
  const auto [puzzle, way] = GetParam();
  // The seed depends on the puzzle alone, 21 for puzzle 1 up to 32 for puzzle 12, so both ways out
  // start from the same seed.
  GameProcess game({"--seed", std::to_string(20 + puzzle)});
  openPuzzle(game, puzzle, 16);
  const auto drags = dragEveryPieceHome(game, 16);
  // Must stop the test on a mismatch, since back() on an empty vector is undefined.
  ASSERT_EQ(drags.size(), 16u);
  EXPECT_EQ(count(drags.back(), "play applause.wav"), 1) << "the reveal";
  printed(game);

  const auto eggs = dragEggsIntoBasket(game, way == Way::backKey ? 1 : 17);
  EXPECT_GE(count(eggs, "play chime.wav"), 1);
  if (way == Way::backButton) {
    const auto back = game.object("backbutton");
    ASSERT_TRUE(back && back->touchX);
    game.send("tap " + std::to_string(*back->touchX) + ' ' + std::to_string(*back->touchY));
  } else {
    game.send("key back");
  }
  game.send("wait 1500");
  game.send("expect-scene title");
  const auto after = printed(game);
  // Exact counts, so a title entered twice fails just as one never reached.
  EXPECT_EQ(count(after, "stop-all"), 1);
  EXPECT_EQ(count(after, "scene title"), 1);
  EXPECT_EQ(game.finish(), 0) << game.errors();
}

// Range leaves out its end: puzzles 1 to 12, two ways each, 24 tests.
INSTANTIATE_TEST_SUITE_P(EveryPuzzle, LeavingPlay,
                         ::testing::Combine(::testing::Range(1, 13),
                                            ::testing::Values(Way::backButton, Way::backKey)),
                         [](const auto& info) {
                           return "puzzle" + std::to_string(std::get<0>(info.param)) +
                                  (std::get<1>(info.param) == Way::backButton ? "_backbutton"
                                                                              : "_backkey");
                         });

}  // namespace
}  // namespace quindle::testing
