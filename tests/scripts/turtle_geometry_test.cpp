#include "scripts/turtle_geometry.h"
#include "scripts/settled_move.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "exact/correctly_rounded_trig.h"
#include "exact/move_steps.h"
#include "exact_step_choice.h"
#include "near_whole_distances.h"

namespace zelva::scripts {

// Test names that stay the same from build to build.
void PrintTo(ExactStep step, std::ostream* out);

namespace {

// The reference below is the plain definition of a move in the x87's
// extended format; where long double is another format it cannot serve.
constexpr bool kHasX87LongDouble = std::numeric_limits<long double>::digits == 64;

long double AsLongDouble(const exact::ExtendedValue& value) {
  const long double magnitude = std::ldexp(static_cast<long double>(value.significand), value.exponent);
  return value.negative ? -magnitude : magnitude;
}

struct ReferenceDirection {
  long double cos;
  long double sin;
};

ReferenceDirection ReferenceDirectionOf(std::int32_t heading) {
  const exact::CosSin direction = exact::CorrectlyRoundedCosSin(exact::HeadingAngle(heading));
  return {AsLongDouble(direction.cos), AsLongDouble(direction.sin)};
}

// The plain definition of a move along an angle, for comparison.
std::int32_t ExpectedCoordinate(std::int32_t coordinate, long double step) {
  const long double sum = std::trunc(static_cast<long double>(coordinate) + step);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(sum)));
}

class TurtleGeometryTest : public ::testing::TestWithParam<ExactStep> {
 protected:
  void SetUp() override {
    if (!kHasX87LongDouble) GTEST_SKIP() << "long double is not the x87 format here";
    if (!CanMoveWith(GetParam())) GTEST_SKIP() << "this build or processor has no such step";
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
    const ReferenceDirection direction = ReferenceDirectionOf(turtle.heading);
    const std::int32_t x = ExpectedCoordinate(turtle.x, distance * direction.cos);
    const std::int32_t y = ExpectedCoordinate(turtle.y, distance * direction.sin);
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
        const ReferenceDirection direction = ReferenceDirectionOf(heading);
        const std::int32_t x = ExpectedCoordinate(start, distance * direction.cos);
        const std::int32_t y = ExpectedCoordinate(start, distance * direction.sin);
        MoveAlongHeadingWith(GetParam(), turtle, distance, directions);
        EXPECT_EQ(turtle.x, x) << start << " " << distance << " " << heading;
        EXPECT_EQ(turtle.y, y) << start << " " << distance << " " << heading;
      }
    }
  }
}

std::string StepName(ExactStep step) {
  switch (step) {
    case ExactStep::kTruncatingStore: return "TruncatingStore";
    case ExactStep::kShift: return "Shift";
    case ExactStep::kIntegers: return "Integers";
  }
  return "Unknown";
}

std::string NameOf(const ::testing::TestParamInfo<ExactStep>& param) { return StepName(param.param); }

INSTANTIATE_TEST_SUITE_P(EveryExactStep, TurtleGeometryTest,
                         ::testing::Values(ExactStep::kTruncatingStore, ExactStep::kShift,
                                         ExactStep::kIntegers),
                         NameOf);


// Moves whose exact sums lie within a hair of a whole number, where double
// precision alone would truncate wrongly: every heading's cosine and sine
// times the distances that bring them nearest to whole numbers, from
// coordinates near zero and near the ends of the range.
TEST(TurtleGeometry, MovesNextToWholeNumbersTruncateAsInExtendedPrecision) {
  if (!kHasX87LongDouble) GTEST_SKIP() << "long double is not the x87 format here";
  DirectionCache directions;
  for (std::int32_t heading = -400; heading <= 1200; ++heading) {
    const ReferenceDirection direction = ReferenceDirectionOf(heading);
    for (const long double factor : {direction.cos, direction.sin}) {
      for (const std::int32_t near : zelva::testing::NearWholeDistances(factor)) {
        for (const std::int32_t distance : {near, -near}) {
          for (const std::int32_t start : {0, 1, -1, 1 << 30, -(1 << 30), INT_MIN, INT_MAX}) {
            TurtleState turtle{start, start, heading};
            const std::int32_t x = ExpectedCoordinate(start, distance * direction.cos);
            const std::int32_t y = ExpectedCoordinate(start, distance * direction.sin);
            MoveAlongHeading(turtle, distance, directions);
            ASSERT_EQ(turtle.x, x) << heading << " " << distance << " " << start;
            ASSERT_EQ(turtle.y, y) << heading << " " << distance << " " << start;
          }
        }
      }
    }
  }
}

struct SettlingCase {
  std::int32_t coordinate;
  std::int32_t distance;
  double factor;
  bool settled;
  std::int32_t result;
};

// Double precision settles only sums clear of whole numbers: within the
// margin, its error could put the sum on the other side of one. Near 0 the
// sum truncates to 0 on either side.
TEST(TurtleGeometry, DoublePrecisionLeavesSumsNextToWholeNumbersUnsettled) {
  const SettlingCase cases[] = {
      {0, 3, 0.5, true, 1},
      {0, -3, 0.5, true, -1},
      {-7, 3, 0.5, true, -5},
      {2147483647, 3, 0.5, true, INT_MIN},  // wraps like every coordinate
      {1, 1, -0.5, true, 0},
      {0, 1, 1.0, false, 0},
      {5, 2, 0.5, false, 0},
      {0, 1, 1 + 0x1p-20, false, 0},
      {0, 1, 1 - 0x1p-20, false, 0},
      {0, -1, 1 - 0x1p-20, false, 0},
      {0, 1, 0x1p-20, true, 0},
      {0, -1, 0x1p-20, true, 0},
      {0, 1, 1 - 0x1p-15, true, 0},
      {0, -1, 1 - 0x1p-15, true, 0},
      {0, 1, 1 - 0x1p-17, false, 0},
      {0, -1, 1 - 0x1p-17, false, 0},
      {1000, 1, -0x1p-20, false, 0},
      {1000, 1, 0x1p-20, false, 0},
      {-1000, 1, 0x1p-20, false, 0},
  };
  for (const SettlingCase& c : cases) {
    std::int32_t result = 0;
    EXPECT_EQ(SettledTruncatedSum(c.coordinate, c.distance, c.factor, result), c.settled)
        << c.coordinate << " " << c.distance << " " << c.factor;
    if (c.settled) {
      EXPECT_EQ(result, c.result) << c.coordinate << " " << c.distance;
    }
  }
}

// The move the replay makes, random as above.
TEST(TurtleGeometry, MovesAlongAnyHeadingTruncateAsInExtendedPrecision) {
  if (!kHasX87LongDouble) GTEST_SKIP() << "long double is not the x87 format here";
  DirectionCache directions;
  std::mt19937 random(11);
  std::uniform_int_distribution<std::int32_t> any(INT_MIN, INT_MAX);
  std::uniform_int_distribution<std::int32_t> small(-1000, 1000);
  for (int i = 0; i < 200000; ++i) {
    const bool wide = i % 2 == 0;
    TurtleState turtle{wide ? any(random) : small(random), wide ? any(random) : small(random),
                       wide ? any(random) : small(random)};
    const std::int32_t distance = wide ? any(random) : small(random);
    const ReferenceDirection direction = ReferenceDirectionOf(turtle.heading);
    const std::int32_t x = ExpectedCoordinate(turtle.x, distance * direction.cos);
    const std::int32_t y = ExpectedCoordinate(turtle.y, distance * direction.sin);
    MoveAlongHeading(turtle, distance, directions);
    ASSERT_EQ(turtle.x, x) << i;
    ASSERT_EQ(turtle.y, y) << i;
  }
}

}  // namespace

void PrintTo(ExactStep step, std::ostream* out) { *out << StepName(step); }

}  // namespace zelva::scripts
