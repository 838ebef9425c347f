// The reward pictures and the egg game played from outside, as a child plays them: the eggs and
// the basket are found with `objects` and dragged.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/play_test.h"
#include "support/puzzle_play.h"

namespace quindle::testing {
namespace {

constexpr const char* kPastTheSplash = "wait 5600";

TEST(PlayReward, EveryPuzzleOpensOnItsRewardPictureWhenStartedSolved) {
  GameProcess game({"--seed", "3", "--dev", "startsolved"});
  ASSERT_TRUE(game.running());
  game.send(kPastTheSplash);
  const int eggs[] = {3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
  for (int k = 1; k <= 12; ++k) {
    SCOPED_TRACE("puzzle " + std::to_string(k));
    game.send("goto puzzle" + std::to_string(k));
    game.send("wait 1200");
    game.send("expect-scene puzzle" + std::to_string(k));
    game.send("shot reward" + std::to_string(k) + ".png");
    const auto listed = game.objects("egg");
    EXPECT_EQ(static_cast<int>(listed.size()), eggs[k - 1]);
    for (const auto& egg : listed) EXPECT_TRUE(egg.touchX) << egg.name;
    EXPECT_EQ(game.objects("basket").size(), 1u);
    EXPECT_TRUE(game.objects("piece").empty());
  }
  EXPECT_EQ(game.finish(), 0) << game.errors();
}

TEST(PlayReward, TheEggsOfPuzzleOneChimeIntoTheBasketTheThirdBringsTheApplauseAndAStarPops) {
  GameProcess game({"--seed", "5", "--dev", "startsolved"});
  game.send(kPastTheSplash);
  game.send("goto puzzle1");
  game.send("wait 1200");
  const auto basket = game.object("basket3");
  ASSERT_TRUE(basket);
  std::vector<std::string> heard;
  for (int round = 0; round < 3; ++round) {
    const auto eggs = game.objects("egg");
    // Eggs already in the basket take no touch.
    auto loose = std::find_if(eggs.begin(), eggs.end(),
                              [&](const ListedObject& e) { return e.touchX.has_value(); });
    ASSERT_NE(loose, eggs.end());
    game.send(
        "drag " + point(*loose->touchX, *loose->touchY) + ' ' +
        point(basket->x + (*loose->touchX - loose->x), basket->y + (*loose->touchY - loose->y)) +
        " 400");
    game.send("objects pointyarrow");
    for (const auto& line : game.readUntil("objects end")) {
      if (line.starts_with("play ")) heard.push_back(line);
    }
  }
  EXPECT_EQ(heard, (std::vector<std::string>{"play chime.wav", "play chime.wav",
                                             "play applause.wav", "play chime.wav"}));
  // Then stars fall, and one touched bursts with a pop.
  game.send("wait 3000");
  game.send("shot stars.png");
  const auto stars = game.objects("star");
  auto reachable = std::find_if(stars.begin(), stars.end(),
                                [](const ListedObject& s) { return s.touchX.has_value(); });
  ASSERT_NE(reachable, stars.end());
  game.send("tap " + point(*reachable->touchX, *reachable->touchY));
  game.send("objects nothing");
  std::vector<std::string> popped;
  for (const auto& line : game.readUntil("objects end")) {
    if (line.starts_with("play ")) popped.push_back(line);
  }
  EXPECT_EQ(popped, (std::vector<std::string>{"play pop.wav"}));
  EXPECT_EQ(game.finish(), 0) << game.errors();
}

// The window losing the focus mid-drag, with the egg dragged off the screen. The egg is kept at the
// nearest point of the picture, where it can be touched again and still goes into the basket.
TEST(PlayReward, AnEggWhoseDragIsCancelledOffTheScreenCanBeReachedAgain) {
  GameProcess game({"--seed", "7", "--dev", "startsolved"});
  game.send(kPastTheSplash);
  game.send("goto puzzle4");
  game.send("wait 1200");
  const auto baskets = game.objects("basket");
  ASSERT_EQ(baskets.size(), 1u);
  const auto eggs = game.objects("egg");
  ASSERT_FALSE(eggs.empty());
  const ListedObject& egg = eggs.front();
  ASSERT_TRUE(egg.touchX);
  cancelledDrag(game, *egg.touchX, *egg.touchY, 700, 500);
  game.send("frames 30");
  const auto kept = game.object(egg.name);
  ASSERT_TRUE(kept && kept->touchX) << egg.name << " cannot be touched again";
  EXPECT_EQ(kept->x, 480);
  EXPECT_EQ(kept->y, 320);
  game.send(dragLine(*kept, baskets.front().x, baskets.front().y));
  game.send("objects nothing");
  const auto heard = game.readUntil("objects end");
  EXPECT_NE(std::find(heard.begin(), heard.end(), "play chime.wav"), heard.end());
  EXPECT_EQ(game.finish(), 0) << game.errors();
}

}  // namespace
}  // namespace quindle::testing
