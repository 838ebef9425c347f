/*
 * Checks the seeded random source on its own and then as a runtime owns it. Its sequence is fixed
 * by the seed and by the calls made since, so tests compare two sources by making the same calls
 * on both.
 */
#include "platform/services/random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

#include "platform/host/host.h"

namespace quindle::platform {
namespace {

std::vector<int> draws(Random& random, int m, int n, int count) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.push_back(random.wholeNumber(m, n));
  return out;
}

TEST(Random, SameSeedGivesTheSameSequence) {
  Random a(7);
  Random b(7);
  EXPECT_EQ(draws(a, 1, 24, 100), draws(b, 1, 24, 100));
  // Holds because both sources have made the same 100 draws before it.
  EXPECT_EQ(a.real(), b.real());

  Random c(8);
  a.seed(7);
  EXPECT_NE(draws(a, 1, 1000, 20), draws(c, 1, 1000, 20));
  a.seed(7);
  b.seed(7);
  EXPECT_EQ(draws(a, -5, 5, 50), draws(b, -5, 5, 50));
}

// Fixed numbers: a change of library, platform or mapping that changes a seeded game fails here.
TEST(Random, SeededNumbersAreTheSameEverywhere) {
  Random random(42);
  EXPECT_EQ(draws(random, 1, 24, 8), (std::vector<int>{7, 12, 5, 23, 19, 24, 5, 21}));
  // Seeding again returns to the start, so this is the first real and not one drawn after the
  // eight numbers.
  random.seed(42);
  EXPECT_DOUBLE_EQ(random.real(), 0.3745401188473625);
}

TEST(Random, WholeNumbersStayInTheirRangeAndReachEveryValue) {
  Random random(1);
  struct Case {
    int m, n;
  };
  for (Case c : {Case{1, 1}, Case{1, 2}, Case{1, 24}, Case{-3, 3}, Case{100, 112}}) {
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
      int x = random.wholeNumber(c.m, c.n);
      ASSERT_GE(x, c.m);
      ASSERT_LE(x, c.n);
      seen.insert(x);
    }
    // All draws lie in the range, so as many distinct values as the range holds, such as 24 for 1
    // to 24, means that none is missed.
    EXPECT_EQ(static_cast<int>(seen.size()), c.n - c.m + 1);
  }
  for (int i = 0; i < 200; ++i) {
    int x = random.wholeNumber(12);
    ASSERT_GE(x, 1);
    ASSERT_LE(x, 12);
  }
}

TEST(Random, OddRangesGiveNumbersWithin) {
  Random random(3);
  for (int i = 0; i < 100; ++i) {
    // Bounds given the wrong way round are taken as 5 to 10.
    int reversed = random.wholeNumber(10, 5);
    EXPECT_GE(reversed, 5);
    EXPECT_LE(reversed, 10);
    // This range holds 2^32 values, more than an int can count. Any int lies within it, so the
    // point is that the call returns.
    int wide = random.wholeNumber(INT_MIN, INT_MAX);
    (void)wide;
    int top = random.wholeNumber(INT_MAX - 1, INT_MAX);
    EXPECT_GE(top, INT_MAX - 1);
    int bottom = random.wholeNumber(INT_MIN, INT_MIN + 1);
    EXPECT_LE(bottom, INT_MIN + 1);
  }
  EXPECT_EQ(random.wholeNumber(5, 5), 5);
  // One argument means 1 to n, here 1 to 0, which is again a reversed range.
  int zero = random.wholeNumber(0);
  EXPECT_TRUE(zero == 0 || zero == 1);
}

TEST(Random, RealsLieInTheHalfOpenUnitInterval) {
  Random random(5);
  double low = 1;
  double high = 0;
  for (int i = 0; i < 10000; ++i) {
    double x = random.real();
    ASSERT_GE(x, 0.0);
    ASSERT_LT(x, 1.0);
    low = std::min(low, x);
    high = std::max(high, x);
  }
  EXPECT_LT(low, 0.01);
  EXPECT_GT(high, 0.99);
}

// One source a runtime, so that a clock seed set on one run never reaches the next.
TEST(Random, EachRuntimeHasOneSourceOfItsOwn) {
  HeadlessHost one, two;
  Random& source = randomSource(one.runtime());
  EXPECT_EQ(&randomSource(one.runtime()), &source);
  EXPECT_NE(&randomSource(two.runtime()), &source);
  source.seed(11);
  Random same(11);
  EXPECT_EQ(source.wholeNumber(1, 1000), same.wholeNumber(1, 1000));

  // Fixes the value that seeding from the clock will use, which makes that path repeatable.
  source.setClockSeed(5);
  source.seedFromClock();
  EXPECT_EQ(source.real(), Random(5).real());
}

}  // namespace
}  // namespace quindle::platform
