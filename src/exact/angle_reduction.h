#pragma once

#include <cstdint>

#include "exact/extended_value.h"
#include "exact/fixed_point.h"
#include "exact/trig_tables.h"

// The angles of the cosine and sine are written |angle| * 256/pi = k + f
// with k whole and |f| <= 1/2, so that angle = q pi/2 + j pi/256 + r with
// j = k mod 128, q = (k / 128) mod 4 and r = f pi/256 (|r| <= pi/512); the
// multiplication by 2/pi runs in integers on the angle's significand.
namespace zelva::exact::reduction {

// A double in the domain as significand * 2^(biasedExponent - 1075).
struct DoubleParts {
  bool negative;
  std::uint64_t significand;
  int biasedExponent;
};

inline DoubleParts PartsOf(double angle) {
  const auto bits = BitCast<std::uint64_t>(angle);
  return {(bits >> 63) != 0, (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52),
          static_cast<int>((bits >> 52) & 0x7FF)};
}

// The right shift that takes significand * (2/pi) * 2^-N (N fraction bits of
// 2/pi) to |angle| * 256/pi: in 20..55 over the domain.
inline int ReductionShift(const DoubleParts& parts) { return 1068 - parts.biasedExponent; }

struct FastReduction {
  unsigned k;
  bool negative;       // f < 0: the fraction was at least 1/2, k rounded up
  std::uint64_t f[3];  // |f| * 2^192, least significant limb first
};

// |angle| * 256/pi in fixed point: k in the bits above `shift` of the top
// limb, the fraction below them and in the limbs under it (least
// significant limb first).
struct ReductionProduct {
  std::uint64_t limbs[4];
  int shift;
};

inline ReductionProduct ProductWithTwoOverPi(const DoubleParts& parts) {
  const std::uint64_t m = parts.significand;
  using fixed::High;
  using fixed::Low;
  const UInt128 p0 = UInt128{m} * tables::kTwoOverPi[2];
  const UInt128 p1 = UInt128{m} * tables::kTwoOverPi[3];
  const UInt128 p2 = UInt128{m} * tables::kTwoOverPi[4];
  const UInt128 t1 = (p0 >> 64) + Low(p1);
  const UInt128 t2 = (p1 >> 64) + Low(p2) + High(t1);
  return {{Low(p0), Low(t1), Low(t2), High(p2) + High(t2)}, ReductionShift(parts)};
}

inline FastReduction ReduceFast(const DoubleParts& parts) {
  const ReductionProduct product = ProductWithTwoOverPi(parts);
  const std::uint64_t* const limbs = product.limbs;
  const int shift = product.shift;
  FastReduction r{static_cast<unsigned>(limbs[3] >> shift), false, {}};
  for (int i = 0; i < 3; ++i) r.f[i] = (limbs[i] >> shift) | (limbs[i + 1] << (64 - shift));
  if ((r.f[2] >> 63) != 0) {
    ++r.k;
    r.negative = true;
    r.f[0] = ~r.f[0] + 1;
    r.f[1] = ~r.f[1] + (r.f[0] == 0);
    r.f[2] = ~r.f[2] + (r.f[0] == 0 && r.f[1] == 0);
  }
  return r;
}

// The reduction to double precision: k, and f * 2^64 rounded down to a whole
// number, in [-2^63, 2^63), below f by less than 2^-64. Without a branch on
// the fraction's sign, which is as likely either way.
struct NearReduction {
  unsigned k;
  std::int64_t f;
};

inline NearReduction ReduceNear(const DoubleParts& parts) {
  const ReductionProduct product = ProductWithTwoOverPi(parts);
  const int shift = product.shift;
  const std::uint64_t fraction = (product.limbs[2] >> shift) | (product.limbs[3] << (64 - shift));
  const auto whole = static_cast<unsigned>(product.limbs[3] >> shift);
  const auto roundedUp = static_cast<unsigned>(fraction >> 63);  // the fraction was 1/2 or more
  return {whole + roundedUp, static_cast<std::int64_t>(fraction)};
}

}  // namespace zelva::exact::reduction
