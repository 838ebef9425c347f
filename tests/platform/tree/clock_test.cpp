#include "platform/tree/clock.h"

#include <gtest/gtest.h>

namespace quindle::platform {
namespace {

TEST(FramePacer, SleepsToTheDeadlineAndNeverCatchesUpAfterAStall) {
  FramePacer pacer(0, 1000.0 / 30);
  EXPECT_NEAR(pacer.sleepAfterFrame(5), 1000.0 / 30 - 5, 1e-9);
  EXPECT_NEAR(pacer.sleepAfterFrame(1000.0 / 30 + 10), 1000.0 / 30 - 10, 1e-9);
  // A stall of half a second: the next frame follows at once, and the one after a whole frame
  // later rather than fifteen frames in a rush.
  EXPECT_EQ(pacer.sleepAfterFrame(600), 0);
  EXPECT_NEAR(pacer.sleepAfterFrame(601), 1000.0 / 30 - 1, 1e-9);
}

}  // namespace
}  // namespace quindle::platform
