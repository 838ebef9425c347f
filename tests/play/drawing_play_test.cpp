// The game played the same way twice, drawn naively and with the saving drawing: every
// screenshot must show the same screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "support/game_process.h"
#include "support/play_test.h"
#include "support/screen_compare.h"

namespace quindle::testing {
namespace {

using platform::compareScreens;
using platform::readImageFile;

// The title with its strip scrolled, the Back key's alert over it, the crossfade to the
// parents' page at two moments, the page.
const std::vector<std::string> kScript = {
    "wait 5600",      "shot title.png",  "drag 300 150 200 160 400",
    "wait 300",       "shot moved.png",  "key back",
    "wait 400",       "shot alert.png",  "answer 1",
    "key back",       "wait 400",        "goto credits2",
    "wait 300",       "shot fading.png", "wait 400",
    "shot faded.png", "wait 400",        "shot parents.png",
};
constexpr const char* kShots[] = {"title.png",  "moved.png", "alert.png",
                                  "fading.png", "faded.png", "parents.png"};

// The run's screenshots, read back once it has finished.
template <typename Names>
std::vector<platform::PixelImage> readShots(GameProcess& game, const Names& names) {
  EXPECT_EQ(game.finish(), 0) << game.errors();
  std::vector<platform::PixelImage> shots;
  for (const auto& shot : names) {
    auto image = readImageFile((game.folder() / shot).string());
    EXPECT_TRUE(image) << shot;
    shots.push_back(image ? std::move(*image) : platform::PixelImage());
  }
  return shots;
}

// The screenshots of one run, read back; one run at a time, so that neither holds the other's
// pipes open.
std::vector<platform::PixelImage> play(const std::string& window,
                                       std::vector<std::string> environment) {
  GameProcess game({"--seed", "3", "--window", window}, std::move(environment));
  for (const auto& line : kScript) game.send(line);
  return readShots(game, kShots);
}

// Twice the content's size, where the "@2x" pictures fall on whole pixels, and a laptop's and
// a monitor's screens, where every picture is scaled.
class PlayDrawing : public ::testing::TestWithParam<std::string> {};

TEST_P(PlayDrawing, TheSavingDrawingShowsTheSameScreensAsTheNaiveOne) {
  const auto naive = play(GetParam(), {"QUINDLE_DRAW=naive"});
  const auto saving = play(GetParam(), {});
  for (std::size_t i = 0; i < std::size(kShots); ++i) {
    const auto difference = compareScreens(naive[i], saving[i]);
    EXPECT_TRUE(difference.same()) << kShots[i] << ": " << difference.describe();
  }
}

// The reward at its busiest, played alike both ways: the egg game of the first puzzle won, stars
// falling and turning, then one touched and bursting into confetti; the screenshots as it goes.
std::vector<platform::PixelImage> playReward(const std::string& window,
                                             std::vector<std::string> environment) {
  GameProcess game({"--seed", "5", "--window", window, "--dev", "startsolved"},
                   std::move(environment));
  game.send("wait 5600");
  game.send("shot title.png");
  game.send("goto puzzle1");
  // Halfway through the crossfade from the title, and once it is over.
  game.send("wait 500");
  game.send("shot crossfade.png");
  game.send("wait 700");
  game.send("shot puzzle.png");
  const auto basket = game.object("basket3");
  EXPECT_TRUE(basket);
  if (!basket) return {};
  for (int round = 0; round < 3; ++round) {
    const auto eggs = game.objects("egg");
    auto loose = std::find_if(eggs.begin(), eggs.end(),
                              [](const ListedObject& e) { return e.touchX.has_value(); });
    if (loose == eggs.end()) break;
    game.send(
        "drag " + point(*loose->touchX, *loose->touchY) + ' ' +
        point(basket->x + (*loose->touchX - loose->x), basket->y + (*loose->touchY - loose->y)) +
        " 400");
  }
  game.send("wait 3000");
  game.send("shot stars.png");
  std::vector<std::string> shots{"title.png", "crossfade.png", "puzzle.png", "stars.png"};
  for (int burst = 0; burst < 3; ++burst) {
    const auto stars = game.objects("star");
    auto reachable = std::find_if(stars.begin(), stars.end(),
                                  [](const ListedObject& s) { return s.touchX.has_value(); });
    if (reachable == stars.end()) break;
    game.send("tap " + point(*reachable->touchX, *reachable->touchY));
    game.send("wait 300");
    shots.push_back("burst" + std::to_string(burst) + ".png");
    game.send("shot " + shots.back());
  }
  return readShots(game, shots);
}

// The mean of every channel of every pixel, 0 for black to 1 for white.
double brightness(const platform::PixelImage& shot) {
  double total = 0;
  const platform::Rgba* pixel = shot.data();
  const std::size_t count = static_cast<std::size_t>(shot.width()) * shot.height();
  for (std::size_t i = 0; i < count; ++i) total += pixel[i].r + pixel[i].g + pixel[i].b;
  return count ? total / (3.0 * 255 * static_cast<double>(count)) : 0;
}

TEST_P(PlayDrawing, TheRewardsStarsAndConfettiLookTheSameBothWays) {
  const auto naive = playReward(GetParam(), {"QUINDLE_DRAW=naive"});
  const auto saving = playReward(GetParam(), {});
  ASSERT_EQ(naive.size(), saving.size());
  EXPECT_GE(naive.size(), 5u) << "no star was burst";
  for (std::size_t i = 0; i < naive.size(); ++i) {
    const auto difference = compareScreens(naive[i], saving[i]);
    EXPECT_TRUE(difference.same()) << "shot " << i << ": " << difference.describe();
  }
  // The crossfade dissolves the title into the puzzle: half-way it is as bright as half of
  // each, not darker than both.
  ASSERT_GE(saving.size(), 3u);
  const double title = brightness(saving[0]), half = brightness(saving[1]),
               puzzle = brightness(saving[2]);
  EXPECT_NEAR(half, (title + puzzle) / 2, 0.02)
      << "title " << title << ", half-way " << half << ", puzzle " << puzzle;
}

INSTANTIATE_TEST_SUITE_P(Screens, PlayDrawing,
                         ::testing::Values("960x640", "1366x768", "1920x1080"),
                         [](const auto& info) { return "screen" + info.param; });

}  // namespace
}  // namespace quindle::testing
