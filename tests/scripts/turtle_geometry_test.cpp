#include "scripts/turtle_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>

namespace zelva::detail {
namespace {

// The plain definition of a move along an angle, for comparison.
std::int32_t ExpectedCoordinate(std::int32_t coordinate, long double step) {
  const long double sum = std::trunc(static_cast<long double>(coordinate) + step);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(sum)));
}

// Random headings, many repeated and many sharing a cache slot, so the cache
// is hit, missed and overwritten.
TEST(TurtleGeometry, MovesTruncateTowardZeroEverywhere) {
  DirectionCache directions;
  std::mt19937 random(7);
  std::uniform_int_distribution<std::int32_t> any(INT_MIN, INT_MAX);
  std::uniform_int_distribution<std::int32_t> small(-1000, 1000);
  for (int i = 0; i < 200000; ++i) {
    const bool wide = i % 2 == 0;
    TurtleState turtle{wide ? any(random) : small(random), wide ? any(random) : small(random),
                       wide ? any(random) : small(random)};
    const std::int32_t distance = wide ? any(random) : small(random);
    const long double angle = HeadingAngle(turtle.heading);
    const auto rounded = static_cast<long double>(static_cast<double>(angle));
    const std::int32_t x = ExpectedCoordinate(turtle.x, distance * std::cos(rounded));
    const std::int32_t y = ExpectedCoordinate(turtle.y, distance * std::sin(rounded));
    MoveAlongHeading(turtle, static_cast<long double>(distance), directions);
    ASSERT_EQ(turtle.x, x) << i;
    ASSERT_EQ(turtle.y, y) << i;
  }
}

TEST(TurtleGeometry, DegreesToRadiansIsOneUlpAboveNearest) {
  EXPECT_EQ(static_cast<unsigned long long>(kDegreesToRadians * 0x1p69L), 0x8EFA351294E9C8AFull);
}

}  // namespace
}  // namespace zelva::detail
