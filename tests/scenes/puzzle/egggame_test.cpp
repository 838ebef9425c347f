/*
 * Opens one puzzle at a time, shows its egg game and drives it with simulated touches, then checks
 * where the eggs end up, what was logged and how the group's children are stacked. An egg let go
 * inside the basket's box moves to a place in the basket, loses its listener and raises
 * eggsinbasket(); one let go elsewhere can be dragged again. Sounds, arrow, sparkle and stars are
 * checked as results of the same landings.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "puzzle_fixture.h"

namespace quindle::scenes::puzzle {
namespace {

using ::testing::ElementsAre;

class EggGame : public PuzzleFixture {
 protected:
  // Drags egg i from its centre to the point and lets it go there.
  void dragEgg(PuzzleVisit& visit, int i, double x, double y) {
    // Reads where the egg is now, so repeated drags of one egg each start from the point the last
    // one left it at.
    const auto& image = visit.reward().egg(i).image;
    host.drag(image->x(), image->y(), x, y, 200);
  }
};

TEST_F(EggGame, EggsSettleIntoTheBasketsPlacesAndTheLastBringsTheApplause) {
  struct Landing {
    int egg;
    double x, y;
  };
  struct Case {
    int puzzle;
    std::vector<Landing> landings;
  };
  // The expected places are given to two decimals, hence the tolerance of 0.005 in the checks.
  const Case cases[] = {
      {1, {{1, 287.18, 256.30}, {4, 301.90, 260.90}, {5, 314.32, 262.74}}},
      {3, {{4, 327.40, 192.00}, {6, 353.00, 200.00}, {7, 374.60, 203.20}, {12, 305.00, 203.20}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("puzzle " + std::to_string(c.puzzle));
    PuzzleVisit& visit = open(c.puzzle);
    showEggGame(visit);
    const auto& basket = visit.reward().basket(visit.reward().basketnumber());
    int landed = 0;
    for (const Landing& l : c.landings) {
      // Cleared before each egg, so the log below holds the sounds of this landing alone.
      rt.log().clear();
      dragEgg(visit, l.egg, basket->x(), basket->y());
      ++landed;
      const Egg& egg = visit.reward().egg(l.egg);
      EXPECT_NEAR(egg.image->x(), l.x, 0.005);
      EXPECT_NEAR(egg.image->y(), l.y, 0.005);
      EXPECT_FALSE(egg.listener.attached());
      EXPECT_FALSE(egg.image->hasTouchListeners());
      EXPECT_EQ(visit.reward().eggsinbasket(), landed);
      // The basket over the eggs in it, the sparkle over everything.
      const auto& children = visit.group()->children();
      EXPECT_EQ(children.back(), visit.celebration().sparkle());
      EXPECT_EQ(children[children.size() - 2], basket);
      EXPECT_EQ(visit.celebration().sparkle()->x(), egg.image->x());
      EXPECT_EQ(visit.celebration().sparkle()->y(), egg.image->y());
      // The landing that reaches eggstocollect logs the applause before its chime; ElementsAre
      // fixes that order and allows no other entry.
      if (landed == visit.config().eggstocollect) {
        EXPECT_THAT(log(), ElementsAre("play applause.wav", "play chime.wav"));
        EXPECT_TRUE(visit.celebration().starsfalling());
      } else {
        EXPECT_THAT(log(), ElementsAre("play chime.wav"));
        EXPECT_FALSE(visit.celebration().starsfalling());
      }
    }
    // A landed egg takes no touch again.
    const Landing& first = c.landings.front();
    host.drag(first.x, first.y, 200, 100, 200);
    EXPECT_NEAR(visit.reward().egg(first.egg).image->x(), first.x, 0.005);
    change("title");
  }
}

TEST_F(EggGame, ALetGoExactlyOnTheBoxEdgeMisses) {
  PuzzleVisit& visit = open(1);
  showEggGame(visit);
  const auto& basket = visit.reward().basket(3);
  // The box is centred on the basket and scales with it, so each edge lies half of w or h from the
  // centre.
  const double w = 194 * basket->xScale(), h = 268 * basket->yScale();
  const double edges[][2] = {{basket->x() - w / 2, basket->y()},
                             {basket->x() + w / 2, basket->y()},
                             {basket->x(), basket->y() - h / 2},
                             {basket->x(), basket->y() + h / 2}};
  rt.log().clear();
  for (const auto& [x, y] : edges) {
    dragEgg(visit, 1, x, y);
    EXPECT_EQ(visit.reward().egg(1).image->x(), x);
    EXPECT_EQ(visit.reward().egg(1).image->y(), y);
    EXPECT_EQ(visit.reward().eggsinbasket(), 0);
  }
  // Four pick-ups and four misses have logged nothing, not even a sound for the miss.
  EXPECT_TRUE(log().empty());
  // Just inside lands.
  dragEgg(visit, 1, basket->x() - w / 2 + 0.01, basket->y());
  EXPECT_EQ(visit.reward().eggsinbasket(), 1);
}

TEST_F(EggGame, TheArrowMovesOverTheBasketAtThePickUpAndGoesAtTheFirstLanding) {
  PuzzleVisit& visit = open(1);
  showEggGame(visit);
  // Shown by hand, so that the hidden arrow at the end can only come from the landing.
  visit.reward().pointyarrow().image->setVisible(true);
  // A tap picks the egg up and lets it go without moving it: the arrow has to move at the touch
  // itself, while egg 4 stays at x 134 and the arrow stays on.
  host.tap(134, 266);
  EXPECT_EQ(visit.reward().pointyarrow().image->x(), 295);
  EXPECT_EQ(visit.reward().pointyarrow().max, 174);
  EXPECT_EQ(visit.reward().egg(4).image->x(), 134);
  EXPECT_TRUE(visit.reward().pointyarrow().on);
  dragEgg(visit, 4, 295, 254);
  EXPECT_FALSE(visit.reward().pointyarrow().on);
  EXPECT_FALSE(visit.reward().pointyarrow().image->visible());
}

// An egg let go under the frame or off the screen comes back to the nearest point of the picture.
TEST_F(EggGame, AnEggLetGoOutsideThePictureIsKeptWhereItCanBeReached) {
  PuzzleVisit& visit = open(2);
  showEggGame(visit);
  struct Case {
    double x, y, keptX, keptY;
  };
  // Each axis is limited on its own, x to 95..480 and y to 0..320: (500, -20) becomes (480, 0),
  // while (40, 150) changes only in x. The last case lies just inside and stays as it is.
  const Case cases[] = {
      {40, 150, 95, 150}, {300, 340, 300, 320}, {500, -20, 480, 0}, {96, 319, 96, 319}};
  for (const Case& c : cases) {
    dragEgg(visit, 3, c.x, c.y);
    EXPECT_EQ(visit.reward().egg(3).image->x(), c.keptX);
    EXPECT_EQ(visit.reward().egg(3).image->y(), c.keptY);
  }
  EXPECT_EQ(visit.reward().eggsinbasket(), 0);
  EXPECT_EQ(insidepicture({-1e9, 1e9}).x, 95);
}

TEST_F(EggGame, ACancelledTouchReleasesWithoutALandingAndAnEndedThereLands) {
  PuzzleVisit& visit = open(1);
  showEggGame(visit);
  host.down(438, 242);
  host.move(295, 254);
  // The egg is over the basket by now, so an ended touch here would land it; the cancelled one
  // must only release it.
  host.touch(platform::TouchPhase::cancelled, 295, 254, 0);
  host.frames(1);
  EXPECT_EQ(visit.reward().eggsinbasket(), 0);
  EXPECT_TRUE(module(1).firstmove);
  // The egg still lies at the cancelled point and still takes touches, so a tap without any
  // movement is enough to land it.
  host.tap(295, 254);
  EXPECT_EQ(visit.reward().eggsinbasket(), 1);
}

TEST_F(EggGame, ChickTwoStaysAboveTheBasketInTheWalkingPuzzle) {
  PuzzleVisit& visit = open(10);
  showEggGame(visit);
  dragEgg(visit, 14, 282, 236);
  // In the other puzzles tested here the basket is second from the top after a landing. Here chick
  // 2 has that place and the basket comes directly below it.
  const auto& children = visit.group()->children();
  EXPECT_EQ(children[children.size() - 2], visit.reward().group(Character::chick2));
  EXPECT_EQ(children[children.size() - 3], visit.reward().basket(2));
}

}  // namespace
}  // namespace quindle::scenes::puzzle
