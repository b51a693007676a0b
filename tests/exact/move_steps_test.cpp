#include "exact/move_steps.h"

#include <gtest/gtest.h>

#include "near_whole_distances.h"

#include <climits>
#include <cmath>
#include <random>

#include "exact/correctly_rounded_trig.h"
#include "heading_samples.h"
#include "x87_reference.h"

namespace zelva::exact {
namespace {

using testing::AsExtendedValue;
using testing::AsLongDouble;
using testing::kLongDoubleIsX87;

class MoveStepsAgainstX87 : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!kLongDoubleIsX87) GTEST_SKIP() << "long double is not the x87 format here";
  }
};

TEST_F(MoveStepsAgainstX87, HeadingAnglesEqualTheX87Product) {
  for (const std::int32_t heading : testing::HeadingSamples(2'000'000)) {
    ASSERT_EQ(HeadingAngle(heading), testing::X87HeadingAngle(heading)) << heading;
  }
  for (const std::int32_t heading : {0, 1, -1, 90, -90, 270, -270, 450, -450, 540, -540}) {
    EXPECT_EQ(HeadingAngle(heading), testing::X87HeadingAngle(heading)) << heading;
  }
}

// A factor as a move meets it: the cosine or sine of a random heading, or a
// random value of any size below 1, or one of the values that make products
// exact (1, 1/2, their neighbours).
ExtendedValue RandomFactor(std::mt19937_64& random) {
  switch (random() % 4) {
    case 0: {
      const CosSin direction =
          CorrectlyRoundedCosSin(HeadingAngle(static_cast<std::int32_t>(random())));
      return random() % 2 == 0 ? direction.cos : direction.sin;
    }
    case 1:
      return {random() % 2 == 0, random() | (std::uint64_t{1} << 63),
              -64 - static_cast<int>(random() % 70)};
    case 2: {
      const std::uint64_t near = (std::uint64_t{1} << 63) + (random() % 5) - 2;
      return {random() % 2 == 0, near | (std::uint64_t{1} << 63), random() % 2 == 0 ? -63 : -64};
    }
    default:
      return {random() % 2 == 0, 0, 0};
  }
}

std::int32_t RandomCoordinate(std::mt19937_64& random) {
  const auto any = static_cast<std::int32_t>(random());
  switch (random() % 4) {
    case 0: return any;
    case 1: return any % 2000;
    case 2: return INT32_MAX - static_cast<std::int32_t>(random() % 8);
    default: return INT32_MIN + static_cast<std::int32_t>(random() % 8);
  }
}

// Ten million moves with coordinates, distances and factors of every size;
// exact ties in both roundings come up by the hundred thousand on the way.
TEST_F(MoveStepsAgainstX87, TruncatedSumsEqualTheX87OnRandomMoves) {
  std::mt19937_64 random(18);
  for (int i = 0; i < 10'000'000; ++i) {
    const std::int32_t coordinate = RandomCoordinate(random);
    const std::int32_t distance = RandomCoordinate(random);
    const ExtendedValue factor = RandomFactor(random);
    ASSERT_EQ(TruncatedMoveSum(coordinate, distance, factor),
              testing::X87TruncatedMoveSum(coordinate, distance, AsLongDouble(factor)))
        << coordinate << " " << distance << " " << AsLongDouble(factor);
  }
}


// Sums a hair from whole numbers, where truncation is hardest: the headings
// near the axes and the multiples of 30 and 45 degrees, their cosines and
// sines times the distances that bring them nearest whole numbers.
TEST_F(MoveStepsAgainstX87, TruncatedSumsEqualTheX87NextToWholeNumbers) {
  for (std::int32_t heading = -900; heading <= 900; ++heading) {
    const CosSin direction = CorrectlyRoundedCosSin(HeadingAngle(heading));
    for (const ExtendedValue& factor : {direction.cos, direction.sin}) {
      for (const std::int32_t near : zelva::testing::NearWholeDistances(AsLongDouble(factor))) {
        for (const std::int32_t distance : {near, -near, near + 1, INT32_MAX, INT32_MIN}) {
          for (const std::int32_t start : {0, 1, -1, 1 << 30, -(1 << 30), INT32_MIN, INT32_MAX}) {
            ASSERT_EQ(TruncatedMoveSum(start, distance, factor),
                      testing::X87TruncatedMoveSum(start, distance, AsLongDouble(factor)))
                << heading << " " << distance << " " << start;
          }
        }
      }
    }
  }
}

TEST_F(MoveStepsAgainstX87, ValuesRoundToDoubleAsTheX87Stores) {
  std::mt19937_64 random(53);
  for (int i = 0; i < 1'000'000; ++i) {
    const ExtendedValue value = RandomFactor(random);
    ASSERT_EQ(RoundToDouble(value), static_cast<double>(AsLongDouble(value)));
  }
  EXPECT_EQ(AsExtendedValue(AsLongDouble({true, 0x8000000000000001u, -70})),
            (ExtendedValue{true, 0x8000000000000001u, -70}));
}

// What every processor must give, on the x87 and in integers alike.
TEST(MoveSteps, KnownMovesLandWhereTheX87PutsThem) {
  struct Case {
    std::int32_t heading;
    std::int32_t distance;
    std::int32_t start;
    std::int32_t x;
  };
  // -540 is 180 degrees the long way round, its cosine a hair from -1; 60
  // degrees (with the constant one unit above pi/180) has a cosine a hair
  // below 1/2.
  const Case cases[] = {
      {-540, -747, 669, 1416}, {60, 2, 0, 0}, {45, 100, 0, 70}, {1, INT32_MAX, 0, 2147156574}};
  for (const Case& c : cases) {
    const CosSin direction = CorrectlyRoundedCosSin(HeadingAngle(c.heading));
    EXPECT_EQ(TruncatedMoveSum(c.start, c.distance, direction.cos), c.x) << c.heading;
    if (kLongDoubleIsX87) {
      EXPECT_EQ(testing::X87TruncatedMoveSum(c.start, c.distance, AsLongDouble(direction.cos)), c.x);
    }
  }
}

}  // namespace
}  // namespace zelva::exact
