// The game played the same way twice, drawn naively and with the saving drawing: every
// screenshot must show the same screen.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "../platform/screen_compare.h"
#include "game_process.h"

namespace quindle::testing {
namespace {

using platform::compareScreens;
using platform::readImageFile;

// The title with its strip scrolled, the Back key's alert over it, the parents' page.
const std::vector<std::string> kScript = {
    "wait 5600",      "shot title.png",      "drag 300 150 200 160 400", "wait 300",
    "shot moved.png", "key back",            "wait 400",                 "shot alert.png",
    "answer 1",       "key back",            "wait 400",                 "goto credits2",
    "wait 1100",      "shot parents.png",
};
constexpr const char* kShots[] = {"title.png", "moved.png", "alert.png", "parents.png"};

// The screenshots of one run, read back; one run at a time, so that neither holds the other's
// pipes open.
std::vector<platform::PixelImage> play(std::vector<std::string> environment) {
  GameProcess game({"--seed", "3", "--window", "960x640"}, std::move(environment));
  for (const auto& line : kScript) game.send(line);
  EXPECT_EQ(game.finish(), 0) << game.errors();
  std::vector<platform::PixelImage> shots;
  for (const char* shot : kShots) {
    auto image = readImageFile((game.folder() / shot).string());
    EXPECT_TRUE(image) << shot;
    shots.push_back(image ? std::move(*image) : platform::PixelImage());
  }
  return shots;
}

TEST(PlayDrawing, TheSavingDrawingShowsTheSameScreensAsTheNaiveOne) {
  const auto naive = play({"QUINDLE_DRAW=naive"});
  const auto saving = play({});
  for (std::size_t i = 0; i < std::size(kShots); ++i) {
    const auto difference = compareScreens(naive[i], saving[i]);
    EXPECT_TRUE(difference.same()) << kShots[i] << ": " << difference.describe();
  }
}

}  // namespace
}  // namespace quindle::testing
