#include "scripts/turtle_geometry.h"

#include <math.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

namespace zelva::detail {
namespace {

// The truncation below reads the mantissa straight out of an x87 extended value.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::endian::native == std::endian::little,
              "long double must be the x87 80-bit format");

// Truncates toward zero, for |value| < 2^62. A plain cast would switch the
// x87 rounding mode twice per call, and llrintl is a library call; both cost
// more than the rest of a move. Adding 1.5 * 2^63 instead leaves value rounded
// to a whole number in the low bits of the 64-bit mantissa, and stepping that
// back toward zero gives the same result as the cast.
std::int64_t TruncateTowardZero(long double value) {
  constexpr long double kShift = 0x1.8p63L;
  constexpr std::uint64_t kShiftMantissa = 0xC000000000000000u;
  const long double shifted = value + kShift;
  std::uint64_t mantissa = 0;
  std::memcpy(&mantissa, &shifted, sizeof mantissa);
  auto whole = static_cast<std::int64_t>(mantissa - kShiftMantissa);
  const long double wholeValue = shifted - kShift;
  if (value >= 0 && wholeValue > value) --whole;
  if (value < 0 && wholeValue < value) ++whole;
  return whole;
}

// trunc(coordinate + step) in extended precision, kept to the low 32 bits.
// |coordinate| + |step| stays below 2^33, so the 64-bit value is exact.
std::int32_t TruncatedSum(std::int32_t coordinate, long double step) {
  const std::int64_t sum = TruncateTowardZero(static_cast<long double>(coordinate) + step);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum));
}

std::int32_t WrappingNegate(std::int32_t value) {
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
}

// Headings are never reduced, so the angles can be huge and the argument
// reduction dominates the cost; glibc's sincosl reduces once for both and
// gives bit for bit the results of cosl and sinl.
Direction DirectionOf(std::int32_t heading) {
  const auto angle = static_cast<long double>(static_cast<double>(HeadingAngle(heading)));
  Direction direction{};
#if defined(__GLIBC__)
  ::sincosl(angle, &direction.sin, &direction.cos);
#else
  direction.cos = std::cos(angle);
  direction.sin = std::sin(angle);
#endif
  return direction;
}

}  // namespace

long double HeadingAngle(std::int32_t heading) {
  return static_cast<long double>(heading) * kDegreesToRadians;
}

const Direction& DirectionCache::Of(std::int32_t heading) {
  Entry& entry = entries_[static_cast<std::uint32_t>(heading) % kSize];
  if (!entry.filled || entry.heading != heading) {
    entry = Entry{true, heading, DirectionOf(heading)};
  }
  return entry.direction;
}

void MoveAlongHeading(TurtleState& turtle, long double distance, DirectionCache& directions) {
  const Direction& direction = directions.Of(turtle.heading);
  turtle.x = TruncatedSum(turtle.x, distance * direction.cos);
  turtle.y = TruncatedSum(turtle.y, distance * direction.sin);
}

void MoveForward(TurtleState& turtle, std::int32_t distance, DirectionCache& directions) {
  switch (turtle.heading) {
    case 90:
    case -270:
      turtle.y = WrappingAdd(turtle.y, distance);
      return;
    case 180:
    case -180:
      turtle.x = WrappingAdd(turtle.x, WrappingNegate(distance));
      return;
    case 270:
    case -90:
      turtle.y = WrappingAdd(turtle.y, WrappingNegate(distance));
      return;
    case 0:
      turtle.x = WrappingAdd(turtle.x, distance);
      return;
    default:
      MoveAlongHeading(turtle, static_cast<long double>(distance), directions);
  }
}

}  // namespace zelva::detail
