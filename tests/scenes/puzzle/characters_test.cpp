#include <gtest/gtest.h>

#include <string>

#include "puzzle_fixture.h"

namespace quindle::scenes::puzzle {
namespace {

TEST(BlinkCounter, PlaysOnlyOnceTheTotalPassesThreeHundred) {
  for (int c = 1; c <= kCharacterCount; ++c) {
    const auto character = static_cast<Character>(c);
    BlinkCounts counts{};
    // 75 steps of 4 make exactly 300: nothing yet.
    for (int i = 1; i <= 75; ++i) ASSERT_FALSE(advanceblink(counts, character, 4)) << i;
    EXPECT_EQ(counts[static_cast<std::size_t>(2 * c - 1)], 300);
    EXPECT_TRUE(advanceblink(counts, character, 4));
    EXPECT_EQ(counts[static_cast<std::size_t>(2 * c - 2)], 4);
    EXPECT_EQ(counts[static_cast<std::size_t>(2 * c - 1)], 0);
    // The other characters' pairs are untouched.
    for (std::size_t i = 0; i < counts.size(); ++i) {
      if (i / 2 != static_cast<std::size_t>(c - 1)) {
        EXPECT_EQ(counts[i], 0);
      }
    }
  }
  // At the latest: 300 steps of 1 reach 300, the 301st plays.
  BlinkCounts counts{};
  for (int i = 1; i <= 300; ++i) ASSERT_FALSE(advanceblink(counts, Character::chick2, 1));
  EXPECT_TRUE(advanceblink(counts, Character::chick2, 1));
}

class Characters : public PuzzleFixture {};

TEST_F(Characters, EachCounterPlaysItsOwnPartsAndNoPartPlaysBefore) {
  struct Case {
    int puzzle;
    Character character;
    std::vector<int> plays;
  };
  const Case cases[] = {
      {2, Character::bunny1, {3}},       {4, Character::bunny2, {6}},
      {8, Character::chick1, {9}},       {10, Character::chick2, {12, 13}},
      {12, Character::chick3, {14, 16}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("puzzle " + std::to_string(c.puzzle));
    PuzzleVisit& visit = open(c.puzzle);
    const Reward& reward = visit.reward();
    auto playing = [&reward] {
      for (int slot = 1; slot <= 17; ++slot) {
        if (reward.part(slot) && reward.part(slot)->isPlaying()) return true;
      }
      return false;
    };
    EXPECT_FALSE(playing());
    // Every blink adds 1 to 4 to the total: the first play comes between the 76th and the 301st.
    int blinks = 0;
    while (!playing() && blinks < 301) {
      visit.reward().blinkcharacter(c.character);
      ++blinks;
    }
    EXPECT_GE(blinks, 76);
    for (int slot = 1; slot <= 17; ++slot) {
      const auto& part = visit.reward().part(slot);
      if (!part) continue;
      const bool wanted = std::find(c.plays.begin(), c.plays.end(), slot) != c.plays.end();
      EXPECT_EQ(part->isPlaying(), wanted) << "slot " << slot;
    }
    change("title");
  }
}

// The engine gives a handler that removed itself no later phase of its touch, so the pop is the
// whole of that touch: the chick does not follow the finger, and firstmove waits for an egg.
TEST_F(Characters, ChickThreePopsOnceAndTheRestOfThatTouchPassesItBy) {
  PuzzleVisit& visit = open(3);
  auto& chick = visit.reward().group(Character::chick3);
  chick->setVisible(true);
  visit.reward().attachchick3touched();
  EXPECT_TRUE(visit.reward().chick3().listener.attached());
  rt.log().clear();

  host.down(160, 272);
  EXPECT_EQ(count("play pop.wav"), 1);
  EXPECT_TRUE(visit.reward().chick3().poptop);
  EXPECT_FALSE(visit.reward().chick3().listener.attached());
  EXPECT_FALSE(visit.reward().part(17)->visible());
  EXPECT_FALSE(module(3).firstmove);
  host.move(200, 240);
  host.up(200, 240);
  EXPECT_EQ(chick->x(), 160);
  EXPECT_EQ(chick->y(), 272);
  EXPECT_FALSE(module(3).firstmove);

  host.tap(160, 272);
  host.down(200, 200);
  host.move(160, 272);
  host.up(160, 272);
  EXPECT_EQ(count("play pop.wav"), 1);
  EXPECT_EQ(chick->x(), 160);
}

TEST_F(Characters, AHatchedChickThreeTakesNoTouchHandler) {
  PuzzleVisit& visit = open(9);
  EXPECT_TRUE(visit.reward().chick3().poptop);
  EXPECT_FALSE(visit.reward().part(17)->visible());
  visit.reward().attachchick3touched();
  EXPECT_FALSE(visit.reward().chick3().listener.attached());
  EXPECT_FALSE(visit.reward().group(Character::chick3)->hasTouchListeners());
}

}  // namespace
}  // namespace quindle::scenes::puzzle
