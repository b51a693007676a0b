#pragma once

#include <cstdint>

#include "scripts/turtle_state.h"

namespace zelva::scripts {

// A move sets each coordinate to trunc(c + d * F): c and d are 32-bit
// integers, F the cosine or sine in extended precision, the product and the
// sum each rounded to 64 bits. Nearly always double precision settles the
// result at a fraction of the cost:
//
// With T = c + d * F exactly, |c| <= 2^31, |d| <= 2^31 and |F| <= 1, the
// extended sum s has |s - T| <= 2^-63 * (|c + p| + |d * F|) < 2^-30, whatever
// the rounding mode. With f a double within 2^-51 of the exact cosine or sine
// (so within 2^-51 + 2^-65 of F) and m = kSettledMargin, the double sums
// hi = c + (d * f + m) and lo = c + (d * f - m) lie within
// |d| * |f - F| + 2^-53 * (|d * f| + |d * f + m| + |c + d * f + m|) < 2^-20 +
// 2^-34 + 2^-22 + 2^-22 + 2^-20 < 2^-18.4 of T + m and T - m (a fused
// multiply-add or wider evaluation only tightens it), so lo < s < hi.
// Truncation toward zero never decreases, so where trunc(lo) = trunc(hi),
// trunc(s) is that value too. Only the rest, sums within about the margin of
// a whole number other than 0 (sums that are whole, like the moves along 360
// degrees, or near it, like those along 60 degrees, whose cosine is a hair
// off 1/2), needs the extended sums. The two sums each hang on c by one
// addition, so that the coordinate's value passes from move to move through
// an addition and a truncation alone.
inline constexpr double kSettledMargin = 0x1p-16;

// trunc(coordinate + distance * factor) kept to the low 32 bits, or false
// when double precision cannot settle it.
inline bool SettledTruncatedSum(std::int32_t coordinate, std::int32_t distance, double factor,
                                std::int32_t& result) {
  const double product = static_cast<double>(distance) * factor;
  const double start = static_cast<double>(coordinate);
  const auto below = static_cast<std::int64_t>(start + (product - kSettledMargin));  // < 2^33
  const auto above = static_cast<std::int64_t>(start + (product + kSettledMargin));
  if (below != above) return false;
  result = static_cast<std::int32_t>(static_cast<std::uint32_t>(above));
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
