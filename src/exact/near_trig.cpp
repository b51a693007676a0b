#include "exact/near_trig.h"

#include <cstdint>

#include "exact/angle_reduction.h"
#include "exact/trig_tables.h"

namespace zelva::exact {
namespace {

// The error bound, with e = 2^-53: |f| is exact to 2^-64 after the integer
// reduction (2/pi's truncation adds less than 2^-150); its double within e
// relative, and r = f * pi/256 (|r| <= pi/512 < 2^-7.3) within 3e relative,
// 2^-58.8 absolute. The series leave out terms below 2^-74 (cos r, to r^6)
// and 2^-63 (sin r, to r^5); their coefficients and roundings add under
// 2^-54 + 2^-65 to cos r (most of it in the last subtraction from 1) and
// 2^-60 to sin r. The table's values are within e/2. Then each of the two
// products and the final sum or difference: cosJ cosR within 3e/2, sinJ sinR
// within 2^-57.3, the sum's rounding within e; in all under 2.6e < 2^-51.6.
// A fused multiply-add only leaves out roundings.
constexpr double kTwoToMinus64 = 0x1p-64;

double CosOfSmall(double r2) { return 1.0 - r2 * (0.5 - r2 * (1.0 / 24.0 - r2 * (1.0 / 720.0))); }

double SinOfSmall(double r, double r2) { return r - r * r2 * (1.0 / 6.0 - r2 * (1.0 / 120.0)); }

// The quadrant turns (cos, sin) by a quarter turn each: a swap and two sign
// changes on the bits, without a branch, since headings met for the first
// time fall in every quadrant alike.
std::uint64_t SignBitIf(bool negative) { return std::uint64_t{negative} << 63; }

DoubleCosSin InQuadrant(unsigned quadrant, double cosPhi, double sinPhi, bool negativeAngle) {
  const std::uint64_t swap = 0 - std::uint64_t{(quadrant & 1) != 0};
  const auto cosBits = BitCast<std::uint64_t>(cosPhi);
  const auto sinBits = BitCast<std::uint64_t>(sinPhi);
  const std::uint64_t first = (cosBits & ~swap) | (sinBits & swap);
  const std::uint64_t second = (sinBits & ~swap) | (cosBits & swap);
  const bool cosNegative = ((quadrant + 1) & 2) != 0;  // quadrants 1 and 2
  const bool sinNegative = ((quadrant & 2) != 0) != negativeAngle;  // 2 and 3, mirrored below 0
  return {BitCast<double>(first ^ SignBitIf(cosNegative)),
          BitCast<double>(second ^ SignBitIf(sinNegative))};
}

}  // namespace

DoubleCosSin NearCosSin(double angle) {
  const reduction::DoubleParts parts = reduction::PartsOf(angle);
  if (parts.biasedExponent == 0) return {1.0, angle};
  const reduction::NearReduction reduced = reduction::ReduceNear(parts);
  const double r = static_cast<double>(reduced.f) * kTwoToMinus64 * tables::kStepDouble;
  const double r2 = r * r;
  const double cosR = CosOfSmall(r2);
  const double sinR = SinOfSmall(r, r2);
  const unsigned j = reduced.k & 127;
  const double sinJ = tables::kSinOfStepDouble[j];
  const double cosJ = tables::kSinOfStepDouble[128 - j];
  return InQuadrant(reduced.k >> 7, cosJ * cosR - sinJ * sinR, sinJ * cosR + cosJ * sinR,
                    parts.negative);
}

}  // namespace zelva::exact
