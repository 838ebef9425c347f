/*
 * Steps growandglide frame by frame and compares the scale and position it returns with worked-out
 * sequences. The function keeps no state of its own: each call takes the previous PieceMotion and
 * returns the next, so the tests feed every result back in. A held piece grows towards its full
 * scale and keeps its position, while a let go piece shrinks and glides to the tray place, here
 * (24, 32).
 */
#include "scenes/puzzle/growandglide.h"

#include <gtest/gtest.h>

#include <vector>

namespace quindle::scenes::puzzle {
namespace {

// Starts on the tray place itself, so nothing glides and only the scale changes.
std::vector<double> scales(double from, bool held, double tray, double full, int frames) {
  std::vector<double> out;
  PieceMotion p{24, 32, from};
  for (int i = 0; i < frames; ++i) {
    p = growandglide(p, held, 24, 32, tray, full);
    out.push_back(p.scale);
  }
  return out;
}

// The size check returns from this helper before the loop could index past the shorter vector.
void expectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-9) << i;
}

TEST(GrowAndGlide, HeldPiecesGrowInFourFramesAndLetGoOnesShrinkBack) {
  // 12 pieces with the "@2x" set.
  expectNear(scales(0.125, true, 0.125, 0.5, 5), {0.225, 0.325, 0.425, 0.5, 0.5});
  // Shrinking takes 0.05 a frame where growing adds 0.1, and the last step is cut short: 0.15 goes
  // to 0.125, not 0.1.
  expectNear(scales(0.5, false, 0.125, 0.5, 9),
             {0.45, 0.4, 0.35, 0.3, 0.25, 0.2, 0.15, 0.125, 0.125});
  expectNear(scales(0.35, true, 0.125, 0.5, 2), {0.45, 0.5});
  // 24 pieces with the "@4x" set.
  expectNear(scales(0.075, true, 0.075, 0.25, 4), {0.125, 0.175, 0.225, 0.25});
  // Shrinking ends exactly on the tray size for every count and set.
  for (double full : {0.5, 0.25}) {
    // The longest way is from full to 0.2 of full. Ten frames cover it, and the exact comparison
    // needs the last step to set the tray size itself, not a sum close to it.
    for (double trayscale : {0.2, 0.25, 0.3}) {
      const auto s = scales(full, false, trayscale * full, full, 10);
      EXPECT_EQ(s.back(), trayscale * full);
    }
  }
}

TEST(GrowAndGlide, ALetGoPieceGlidesBackAndRestsOneUnitShort) {
  struct Row {
    int frame;
    double x, y;
  };
  // Far away an axis moves 15 a frame. Once that leaves it more than 1 but no more than 15 from
  // its place, it moves 1 further in the same frame: y goes from 60 to 45 to 44 in frame 7, then
  // on by 1 a frame.
  const Row rows[] = {{1, 185, 135}, {6, 110, 60}, {7, 95, 44},  {8, 80, 43},
                      {10, 50, 41},  {11, 34, 40}, {18, 27, 33}, {20, 25, 33}};
  PieceMotion p{200, 150, 0.125};
  int frame = 0;
  for (const Row& row : rows) {
    while (frame < row.frame) {
      p = growandglide(p, false, 24, 32, 0.125, 0.5);
      ++frame;
    }
    EXPECT_EQ(p.x, row.x) << "frame " << frame;
    EXPECT_EQ(p.y, row.y) << "frame " << frame;
  }
  for (int i = 0; i < 30; ++i) p = growandglide(p, false, 24, 32, 0.125, 0.5);
  EXPECT_EQ(p.x, 25);
  EXPECT_EQ(p.y, 33);
}

TEST(GrowAndGlide, OneAxisFromEachOffset) {
  struct Case {
    double from;
    std::vector<double> path;  // x after each frame until it rests
  };
  // From 55 two steps of 15 end at 25, exactly 1 away, where it rests. From 54 the first step
  // leaves 15 to go, so the slow steps of 1 begin at once.
  const Case cases[] = {
      {55, {40, 25}}, {54, {38, 37, 36, 35, 34, 33, 32, 31, 30, 29, 28, 27, 26, 25}},
      {40, {25}},     {8, {23}},
      {40.5, {24.5}}, {44.5, {28.5, 27.5, 26.5, 25.5, 24.5}},
      {25, {}},       {24.5, {}},
      {24, {}},       {23, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.from);
    PieceMotion p{c.from, 32, 0.125};
    std::vector<double> path;
    for (int i = 0; i < 40; ++i) {
      const double before = p.x;
      p = growandglide(p, false, 24, 32, 0.125, 0.5);
      if (p.x == before) break;
      path.push_back(p.x);
    }
    EXPECT_EQ(path, c.path);
  }
  // Both axes at once.
  PieceMotion p{44.5, 12.5, 0.125};
  // The axes rest independently: y stops at 31.5 in the fourth frame, x at 24.5 in the fifth.
  const double want[][2] = {{28.5, 28.5}, {27.5, 29.5}, {26.5, 30.5},
                            {25.5, 31.5}, {24.5, 31.5}, {24.5, 31.5}};
  for (const auto& [x, y] : want) {
    p = growandglide(p, false, 24, 32, 0.125, 0.5);
    EXPECT_EQ(p.x, x);
    EXPECT_EQ(p.y, y);
  }
  // A held piece is never moved.
  const PieceMotion held = growandglide({200, 150, 0.5}, true, 24, 32, 0.125, 0.5);
  EXPECT_EQ(held.x, 200);
  EXPECT_EQ(held.y, 150);
}

}  // namespace
}  // namespace quindle::scenes::puzzle
