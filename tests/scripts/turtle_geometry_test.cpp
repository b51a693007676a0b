#include "scripts/turtle_geometry.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <random>
#include <string>

namespace zelva::detail {
namespace {

// The plain definition of a move along an angle, for comparison.
std::int32_t ExpectedCoordinate(std::int32_t coordinate, long double step) {
  const long double sum = std::trunc(static_cast<long double>(coordinate) + step);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(sum)));
}

class TurtleGeometryTest : public testing::TestWithParam<Truncation> {
 protected:
  void SetUp() override {
    if (!CanTruncateWith(GetParam())) GTEST_SKIP() << "this processor has no SSE3";
  }
};

// Random headings, many repeated and many sharing a cache slot, so the cache
// is hit, missed and overwritten; each way of truncating must give what the
// plain definition gives.
TEST_P(TurtleGeometryTest, MovesTruncateTowardZeroEverywhere) {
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
    MoveAlongHeadingWith(GetParam(), turtle, distance, directions);
    ASSERT_EQ(turtle.x, x) << i;
    ASSERT_EQ(turtle.y, y) << i;
  }
}

// Sums a hair above and below whole numbers, where truncation and rounding
// part: heading 270 is not an exact axis case here, and its cosine is a tiny
// amount that moves a coordinate just off a whole number.
TEST_P(TurtleGeometryTest, TruncatesSumsNextToWholeNumbers) {
  DirectionCache directions;
  for (const std::int32_t start : {-5, -1, 0, 1, 5}) {
    for (const std::int32_t distance : {-20, -1, 1, 20, 2147483647}) {
      for (const std::int32_t heading : {-90, 90, 270, -270, 180}) {
        TurtleState turtle{start, start, heading};
        const auto rounded = static_cast<long double>(static_cast<double>(HeadingAngle(heading)));
        const std::int32_t x = ExpectedCoordinate(start, distance * std::cos(rounded));
        const std::int32_t y = ExpectedCoordinate(start, distance * std::sin(rounded));
        MoveAlongHeadingWith(GetParam(), turtle, distance, directions);
        EXPECT_EQ(turtle.x, x) << start << " " << distance << " " << heading;
        EXPECT_EQ(turtle.y, y) << start << " " << distance << " " << heading;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryTruncation, TurtleGeometryTest,
                         testing::Values(Truncation::kTruncatingStore, Truncation::kShift),
                         [](const testing::TestParamInfo<Truncation>& param) {
                           return std::string(
                               param.param == Truncation::kShift ? "Shift" : "TruncatingStore");
                         });

TEST(TurtleGeometry, DegreesToRadiansIsOneUlpAboveNearest) {
  EXPECT_EQ(static_cast<unsigned long long>(kDegreesToRadians * 0x1p69L), 0x8EFA351294E9C8AFull);
}

}  // namespace
}  // namespace zelva::detail
