#pragma once

#include <cstdint>

#include "exact/extended_value.h"

// The steps of a forward move of n pixels at heading h from coordinate c, in
// integer arithmetic (RN64: rounded to nearest with a 64-bit significand,
// ties to even; K: the degrees-to-radians constant 0x8EFA351294E9C8AF * 2^-69,
// one unit in the last place above the 64-bit value nearest to pi/180, which
// the drawings depend on):
//   1. the angle RN64(h * K), then rounded to double (ties to even);
//   2. F, the cosine or sine of that double, correctly rounded to 64 bits;
//   3. the new coordinate trunc(RN64(c + RN64(n * F))), kept to 32 bits.
namespace zelva::exact {

inline constexpr std::uint64_t kDegreesToRadiansSignificand = 0x8EFA351294E9C8AFu;
inline constexpr int kDegreesToRadiansExponent = -69;

// Step 1: a heading's angle in radians.
double HeadingAngle(std::int32_t heading);

// Step 3 for one coordinate.
std::int32_t TruncatedMoveSum(std::int32_t coordinate, std::int32_t distance,
                              const ExtendedValue& factor);

}  // namespace zelva::exact
