#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/services/random.h"
#include "puzzle_fixture.h"

namespace quindle::scenes::puzzle {
namespace {

class GameLoop : public PuzzleFixture {
 protected:
  void loop(PuzzleVisit& visit, int frames) {
    for (int i = 0; i < frames; ++i) visit.gameloop({});
  }
};

TEST(ArrowBob, CreepsDownAndJumpsBackEvery21Frames) {
  double y = 210;
  std::vector<double> seen;
  for (int i = 0; i < 22; ++i) seen.push_back(y = bobarrow(y, 220));
  EXPECT_EQ(seen[0], 210.5);
  EXPECT_EQ(seen[19], 220);
  EXPECT_EQ(seen[20], 210);
  EXPECT_EQ(seen[21], 210.5);
  // Moved over the basket: the next frame jumps up to max - 10.
  EXPECT_EQ(bobarrow(210, 174), 164);
}

TEST_F(GameLoop, NothingOfTheRewardMovesBeforeTheReveal) {
  PuzzleVisit& visit = open(1);
  loop(visit, 30);
  EXPECT_EQ(visit.reward().pointyarrow().image->y(), 210);
  EXPECT_EQ(visit.reward().spinner()->rotation(), 0);
  for (int slot = 1; slot <= 17; ++slot) {
    if (visit.reward().part(slot)) {
      EXPECT_FALSE(visit.reward().part(slot)->isPlaying()) << slot;
    }
  }
  EXPECT_TRUE(visit.celebration().stars().empty());
}

TEST_F(GameLoop, TheFarmSpinnerTurnsHalfADegreeAFrameAndIsNeverWrapped) {
  PuzzleVisit& visit = open(1);
  visit.reveal();
  loop(visit, 720);
  EXPECT_DOUBLE_EQ(visit.reward().spinner()->rotation(), 360);
  loop(visit, 10);
  EXPECT_DOUBLE_EQ(visit.reward().spinner()->rotation(), 365);
  // After each frame the back button is on top and the frame just below it.
  if (visit.buttons().backbutton()) {
    EXPECT_EQ(visit.group()->children().back(), visit.buttons().backbutton());
  }
}

TEST_F(GameLoop, ChickTwoWalksToTheLeftEdgeRockingAndThenStandsStill) {
  PuzzleVisit& visit = open(10);
  visit.reveal();
  auto& chick = visit.reward().group(Character::chick2);
  int frames = 0, turns = 0, firstTurn = 0;
  double lowest = 0, highest = 0;
  while (chick->x() > 0 && frames < 5000) {
    const double before = chick->rotation();
    visit.reward().walkchick2();
    ++frames;
    // A turn is the one frame of a walk step without a rock step.
    if (chick->rotation() == before) {
      ++turns;
      if (firstTurn == 0) firstTurn = frames;
    }
    lowest = std::min(lowest, chick->rotation());
    highest = std::max(highest, chick->rotation());
  }
  EXPECT_EQ(frames, 1584);
  EXPECT_EQ(chick->x(), 0);
  EXPECT_EQ(firstTurn, 15);
  EXPECT_NEAR(lowest, -2.1, 1e-9);
  EXPECT_NEAR(highest, 2.1, 1e-9);
  const double last = chick->rotation();
  visit.reward().walkchick2();
  EXPECT_EQ(chick->x(), 0);
  EXPECT_EQ(chick->rotation(), last);
}

// The draws of one star come in this order: chance, x, speed, direction.
TEST_F(GameLoop, StarsComeOneInTenFramesAtMostTwentyFromAboveTheScreen) {
  PuzzleVisit& visit = open(3);  // chick 3 keeps its top on: no blink draws
  visit.reveal();
  loop(visit, 50);
  EXPECT_TRUE(visit.celebration().stars().empty());
  visit.celebration().startstars();
  platform::randomSource(rt).seed(2024);
  platform::Random expected(2024);
  struct Star {
    double x, speed;
    int madeAt;
  };
  std::vector<Star> wanted;
  for (int frame = 0; frame < 600; ++frame) {
    if (wanted.size() < 20 && expected.wholeNumber(10) == 7) {
      const double x = expected.wholeNumber(150, 400);
      const double speed = expected.wholeNumber(5, 10) * 0.1;
      expected.wholeNumber(2);
      wanted.push_back({x, speed, frame});
    }
    visit.gameloop({});
  }
  ASSERT_EQ(wanted.size(), 20u) << "the seed makes twenty stars in 600 frames";
  ASSERT_EQ(visit.celebration().stars().size(), 20u);
  for (std::size_t i = 0; i < wanted.size(); ++i) {
    SCOPED_TRACE("star " + std::to_string(i + 1));
    const auto& star = visit.celebration().stars()[i];
    EXPECT_EQ(star->name, "star" + std::to_string(i + 1));
    EXPECT_EQ(star->x(), wanted[i].x);
    EXPECT_DOUBLE_EQ(visit.celebration().starspeed(i), wanted[i].speed);
    // Moved once in the frame it was made.
    EXPECT_NEAR(star->y(), -20 + wanted[i].speed * (600 - wanted[i].madeAt), 1e-6);
  }
  // Once twenty are made no number is drawn for stars.
  EXPECT_EQ(platform::randomSource(rt).real(), expected.real());
}

TEST_F(GameLoop, ATouchedStarBurstsUnderTheFingerWithAPopOnce) {
  PuzzleVisit& visit = open(3);
  visit.reveal();
  visit.celebration().startstars();
  const Celebration& celebration = visit.celebration();
  const auto& stars = celebration.stars();
  const auto& confetti = celebration.confetti();
  while (stars.size() < 2) visit.gameloop({});
  for (const auto& star : stars) star->setPosition(star == stars[0] ? 200 : 350, 150);
  rt.log().clear();
  host.down(205, 152);
  EXPECT_FALSE(stars[0]->visible());
  EXPECT_EQ(confetti->x(), 205);
  EXPECT_EQ(confetti->y(), 152);
  // Raised on top by the burst; the frame loop then raises only the stars, the frame and the
  // back button above it.
  const auto& children = visit.group()->children();
  const auto e3 = std::find(children.begin(), children.end(), confetti);
  ASSERT_NE(e3, children.end());
  for (auto above = e3 + 1; above != children.end(); ++above) {
    const bool star = std::find(stars.begin(), stars.end(), *above) != stars.end();
    EXPECT_TRUE(star || *above == visit.board().boardframe() ||
                *above == visit.buttons().backbutton())
        << (*above)->name;
  }
  host.move(210, 150);
  host.up(210, 150);
  EXPECT_EQ(count("play pop.wav"), 1);
  host.tap(205, 152);
  EXPECT_EQ(count("play pop.wav"), 1);
  host.tap(350, 150);
  EXPECT_EQ(count("play pop.wav"), 2);
  EXPECT_EQ(confetti->x(), 350);
}

}  // namespace
}  // namespace quindle::scenes::puzzle
