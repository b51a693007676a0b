#pragma once

#include <cmath>
#include <cstdint>

#include "scripts/turtle_geometry.h"

namespace zelva::scripts {

// A move sets each coordinate to trunc(c + d * F): c and d are 32-bit
// integers, F the cosine or sine in extended precision, the product and the
// sum each rounded to 64 bits. Nearly always double precision settles the
// result at a fraction of the cost:
//
// With T = c + d * F exactly, |c| <= 2^31, |d| <= 2^31 and |F| <= 1, the
// extended sum s has |s - T| <= 2^-63 * (|c + p| + |d * F|) < 2^-30, whatever
// the rounding mode. The double sum a, of a double f within 2^-51 of the
// exact cosine or sine (so within 2^-51 + 2^-65 of F), has
// |a - T| <= |d| * |f - F| + 2^-53 * (|d * f| + |c + q|) < 2^-20 + 2^-34 +
// 2^-22 + 2^-20 < 2^-18.5 (a fused multiply-add or wider evaluation only
// tightens it). So |a - s| < 2^-18. Where a lies further than
// kSettledMargin from every whole number, s lies strictly between the same two
// whole numbers as a, where truncation toward zero takes one value: trunc(a).
// Only the rest, sums within the margin of a whole number (sums that are
// whole, like the moves along 360 degrees, or near it, like those along 60
// degrees, whose cosine is a hair off 1/2), needs the extended sums.
inline constexpr double kSettledMargin = 0x1p-16;

// trunc(coordinate + distance * factor) kept to the low 32 bits, or false
// when double precision cannot settle it. a - trunc(a) is exact in double.
inline bool SettledTruncatedSum(std::int32_t coordinate, std::int32_t distance, double factor,
                                std::int32_t& result) {
  const double sum = static_cast<double>(coordinate) + static_cast<double>(distance) * factor;
  const auto whole = static_cast<std::int64_t>(sum);  // |sum| < 2^33
  const double fraction = std::fabs(sum - static_cast<double>(whole));
  if (!(fraction > kSettledMargin && fraction < 1.0 - kSettledMargin)) return false;
  result = static_cast<std::int32_t>(static_cast<std::uint32_t>(whole));
  return true;
}

// The move with the coordinates the extended computation gives, or false,
// moving nothing, when either is not settled.
inline bool AdvanceInDoublePrecision(TurtleState& turtle, std::int32_t distance,
                                     const RoundedDirection& direction) {
  std::int32_t x = 0;
  std::int32_t y = 0;
  if (!SettledTruncatedSum(turtle.x, distance, direction.cos, x) ||
      !SettledTruncatedSum(turtle.y, distance, direction.sin, y)) {
    return false;
  }
  turtle.x = x;
  turtle.y = y;
  return true;
}

}  // namespace zelva::scripts
