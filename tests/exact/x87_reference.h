/*
 * Converts between ExtendedValue and long double, and computes heading angles and move sums in
 * native floating point. The results are the x87's only where long double has a 64-bit
 * significand, which kLongDoubleIsX87 lets a test check first.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

#include "exact/extended_value.h"

// The steps of a move as the x87 computes them, where long double is its
// 80-bit format: the reference the integer steps must equal.
namespace zelva::exact::testing {

inline constexpr bool kLongDoubleIsX87 = std::numeric_limits<long double>::digits == 64;

inline long double AsLongDouble(const ExtendedValue& value) {
  const long double magnitude = std::ldexp(static_cast<long double>(value.significand), value.exponent);
  return value.negative ? -magnitude : magnitude;
}

inline ExtendedValue AsExtendedValue(long double value) {
  ExtendedValue result{std::signbit(value), 0, 0};
  if (value == 0) return result;
  int exponent = 0;
  const long double fraction = std::frexp(std::fabs(value), &exponent);
  // frexp yields a fraction in [1/2, 1), so the top bit of the significand is set: 1.0 gives 2^63
  // with exponent -63.
  result.significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  result.exponent = exponent - 64;
  return result;
}

inline double X87HeadingAngle(std::int32_t heading) {
  const long double degreesToRadians = 0x8.EFA351294E9C8AFp-9L;
  // Volatile forces the rounding to long double before the second one to double.
  const volatile long double angle = static_cast<long double>(heading) * degreesToRadians;
  return static_cast<double>(angle);
}

inline std::int32_t X87TruncatedMoveSum(std::int32_t coordinate, std::int32_t distance,
                                        long double factor) {
  const volatile long double product = static_cast<long double>(distance) * factor;
  const long double sum = static_cast<long double>(coordinate) + product;
  // Truncates toward zero, then keeps the low 32 bits: 2147483648 wraps to -2147483648.
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(sum)));
}

}  // namespace zelva::exact::testing
