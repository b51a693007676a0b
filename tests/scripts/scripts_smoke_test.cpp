/*
 * Checks that a replay with a count of zero tolerates an absent command file and leaves the pen
 * clear.
 */
#include <gtest/gtest.h>

#include "scripts/replay_engine.h"

TEST(Replay, NoCommandsDrawsNothing) {
  zelva::DrawingSurface surface;
  zelva::SurfaceCanvas canvas(surface);
  std::int32_t count = 0;
  zelva::Replay(false, canvas, count, {[] { return 10; }, [] {}}, "no-such-file.txt");
  EXPECT_EQ(surface.PenStyle(), zelva::TPenStyle::psClear);
}
