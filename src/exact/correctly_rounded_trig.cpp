#include "exact/correctly_rounded_trig.h"

#include <cstdint>

#include "exact/angle_reduction.h"
#include "exact/fixed_point.h"
#include "exact/trig_tables.h"

// A test build sends every angle the fast path would decide to the precise
// path, so that the precise path is checked as the program uses it.
#if defined(ZELVA_TRIG_PRECISE_PATH_ONLY)
#define ZELVA_TRIG_FAST_PATH_DECIDES false
#else
#define ZELVA_TRIG_FAST_PATH_DECIDES true
#endif

namespace zelva::exact {
namespace {

using fixed::Fraction;
using fixed::High;
using fixed::Low;
using fixed::MultiplyHigh;
using reduction::DoubleParts;
using reduction::FastReduction;
using reduction::PartsOf;
using reduction::ReduceFast;
using reduction::ReductionShift;

// Both paths reduce the angle as angle_reduction.h says. cos and sin of
// j pi/256 come from a table, those of r from short series, and the angle
// addition formulas join them.

constexpr bool kFastPathDecides = ZELVA_TRIG_FAST_PATH_DECIDES;
constexpr std::uint64_t kFastErrorUnits = 32;  // of 2^-128; at most about 7 seen
constexpr std::uint64_t kPreciseErrorUnits = 256;  // of 2^-256; at most about 10 seen
constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;

ExtendedValue Negated(ExtendedValue value) {
  value.negative = !value.negative;
  return value;
}

// cos and sin of q pi/2 + phi from those of phi.
CosSin InQuadrant(unsigned quadrant, const ExtendedValue& cosPhi, const ExtendedValue& sinPhi) {
  switch (quadrant & 3) {
    case 0: return {cosPhi, sinPhi};
    case 1: return {Negated(sinPhi), cosPhi};
    case 2: return {Negated(cosPhi), Negated(sinPhi)};
    default: return {sinPhi, Negated(cosPhi)};
  }
}

// ---- The fast path: 192 bits of 2/pi, 128-bit fixed point ----------------

// v * 2^(-128 - extra) rounded to 64 bits (nearest); false when a rounding
// boundary lies within `error` units of v's last bit.
bool RoundFraction128(UInt128 v, int extra, std::uint64_t error, ExtendedValue& out) {
  if (v == 0) return false;
  const int zeros = fixed::LeadingZeros128(v);
  if (zeros > 20) return false;  // never for the values the fast path makes
  v <<= zeros;
  std::uint64_t top = High(v);
  const std::uint64_t rest = Low(v);
  const bool above = (rest >> 63) != 0;
  const std::uint64_t distance = above ? rest - kTopBit : kTopBit - rest;
  if (!kFastPathDecides || distance <= (error << zeros)) return false;
  int exponent = -64 - extra - zeros;
  if (above && ++top == 0) {
    top = kTopBit;
    ++exponent;
  }
  out = {false, top, exponent};
  return true;
}

UInt128 TopFraction(const FastReduction& r) { return (UInt128{r.f[2]} << 64) | r.f[1]; }

struct Series128 {
  UInt128 oneMinusCos;  // 1 - cos r
  UInt128 sinOverF;     // sin r / (|f| 2^-6)
};

Series128 SeriesOf(UInt128 f) {
  const UInt128 g = MultiplyHigh(f, f);
  UInt128 u = tables::kOneMinusCosTerms[5];
  UInt128 s = tables::kSinTerms[6];
  for (int t = 4; t >= 0; --t) {
    u = tables::kOneMinusCosTerms[t] - MultiplyHigh(g, u);
    s = tables::kSinTerms[t + 1] - MultiplyHigh(g, s);
  }
  return {MultiplyHigh(g, u), tables::kSinTerms[0] - MultiplyHigh(g, s)};
}

// j = 0: phi = r itself. The sine needs relative precision, so |f| is
// normalised from all 192 bits; the error of 2/pi's truncation grows
// relative to a small |f|, and the rounding test allows for it.
bool FastNearQuadrant(const FastReduction& r, int shift, const Series128& series, ExtendedValue& cosPhi,
                      ExtendedValue& sinPhi) {
  if (series.oneMinusCos == 0) return false;
  if (!RoundFraction128(0 - series.oneMinusCos, 0, kFastErrorUnits, cosPhi)) return false;
  if ((r.f[2] | r.f[1] | r.f[0]) == 0) return false;
  const int zeros = r.f[2] != 0   ? __builtin_clzll(r.f[2])
                    : r.f[1] != 0 ? 64 + __builtin_clzll(r.f[1])
                                  : 128 + __builtin_clzll(r.f[0]);
  if (zeros > 64) return false;
  const UInt128 top = TopFraction(r);
  const UInt128 normal = zeros == 0  ? top
                         : zeros < 64 ? (top << zeros) | (r.f[0] >> (64 - zeros))
                                      : ((UInt128{r.f[1]} << 64) | r.f[0]) << (zeros - 64);
  const int reductionError = zeros - shift - 9;
  const std::uint64_t error =
      kFastErrorUnits + (reductionError <= 0 ? 1 : std::uint64_t{2} << reductionError);
  if (!RoundFraction128(MultiplyHigh(normal, series.sinOverF), zeros + 6, error, sinPhi)) return false;
  sinPhi.negative = r.negative;
  return true;
}

// j > 0: phi = j pi/256 +- |r|, by the angle addition formulas.
bool FastOffQuadrant(const FastReduction& r, unsigned j, const Series128& series, ExtendedValue& cosPhi,
                     ExtendedValue& sinPhi) {
  const UInt128 sinJ = tables::kSinOfStep128[j];
  const UInt128 cosJ = tables::kSinOfStep128[128 - j];
  const UInt128 sinR = MultiplyHigh(TopFraction(r), series.sinOverF) >> 6;
  const UInt128 cosJU = MultiplyHigh(cosJ, series.oneMinusCos);
  const UInt128 sinJU = MultiplyHigh(sinJ, series.oneMinusCos);
  const UInt128 cosJSinR = MultiplyHigh(cosJ, sinR);
  const UInt128 sinJSinR = MultiplyHigh(sinJ, sinR);
  const UInt128 c = r.negative ? cosJ - cosJU + sinJSinR : cosJ - cosJU - sinJSinR;
  const UInt128 s = r.negative ? sinJ - sinJU - cosJSinR : sinJ - sinJU + cosJSinR;
  return RoundFraction128(c, 0, kFastErrorUnits, cosPhi) &&
         RoundFraction128(s, 0, kFastErrorUnits, sinPhi);
}

bool FastCosSinOf(const DoubleParts& parts, CosSin& result) {
  const FastReduction r = ReduceFast(parts);
  const Series128 series = SeriesOf(TopFraction(r));
  const unsigned j = r.k & 127;
  ExtendedValue cosPhi;
  ExtendedValue sinPhi;
  const bool decided = j == 0
                           ? FastNearQuadrant(r, ReductionShift(parts), series, cosPhi, sinPhi)
                           : FastOffQuadrant(r, j, series, cosPhi, sinPhi);
  if (!decided) return false;
  result = InQuadrant(r.k >> 7, cosPhi, sinPhi);
  return true;
}

// ---- The precise path: 320 bits of 2/pi, 256-bit fixed point --------------

constexpr int kLimbs = 4;
constexpr int kReductionLimbs = 5;
constexpr int kSeriesTerms = 12;  // the first term left out is below 2^-259
using Fraction256 = Fraction<kLimbs>;

// v * 2^(-256 - extra) rounded to 64 bits (nearest); false when a rounding
// boundary lies within `error` units of v's last bit.
bool RoundFraction256(Fraction256 v, int extra, std::uint64_t error, ExtendedValue& out) {
  if (fixed::IsZero(v)) return false;
  const int zeros = fixed::LeadingZeros(v);
  fixed::ShiftLeft<kLimbs>(v.limb, zeros);
  std::uint64_t top = v.limb[kLimbs - 1];
  Fraction256 rest = v;
  rest.limb[kLimbs - 1] = 0;
  Fraction256 half;
  half.limb[kLimbs - 2] = kTopBit;
  const bool above = (rest.limb[kLimbs - 2] >> 63) != 0;
  const Fraction256 distance = above ? fixed::Subtract(rest, half) : fixed::Subtract(half, rest);
  if (64 - __builtin_clzll(error) + zeros >= 64 * (kLimbs - 1) - 1) return false;
  Fraction256 reach;
  reach.limb[0] = error;
  fixed::ShiftLeft<kLimbs>(reach.limb, zeros);
  const Fraction256 clearance = fixed::Subtract(distance, reach);
  if ((clearance.limb[kLimbs - 1] >> 63) != 0 || fixed::IsZero(clearance)) return false;
  int exponent = -64 * kLimbs - extra - zeros + 64 * (kLimbs - 1);
  if (above && ++top == 0) {
    top = kTopBit;
    ++exponent;
  }
  out = {false, top, exponent};
  return true;
}

// |r| = normal * 2^-scale with normal in [1/2, 1).
struct PreciseReduction {
  unsigned k;
  bool negative;
  Fraction256 normal;
  int scale;
  std::uint64_t relativeError;  // of normal, in units of 2^-256
};

bool ReducePrecisely(const DoubleParts& parts, PreciseReduction& out) {
  const int shift = ReductionShift(parts);
  std::uint64_t p[kReductionLimbs + 1] = {};
  for (int i = 0; i < kReductionLimbs; ++i) {
    const UInt128 t = UInt128{parts.significand} * tables::kTwoOverPi[i] + p[i];
    p[i] = Low(t);
    p[i + 1] = High(t);
  }
  fixed::ShiftRight<kReductionLimbs + 1>(p, shift);
  out.k = static_cast<unsigned>(p[kReductionLimbs]);
  out.negative = (p[kReductionLimbs - 1] >> 63) != 0;
  Fraction<kReductionLimbs> f;
  for (int i = 0; i < kReductionLimbs; ++i) f.limb[i] = p[i];
  if (out.negative) {
    ++out.k;
    f = fixed::Subtract(Fraction<kReductionLimbs>{}, f);
  }
  if (fixed::IsZero(f)) return false;
  const int zeros = fixed::LeadingZeros(f);
  if (zeros > 64) return false;
  fixed::ShiftLeft<kReductionLimbs>(f.limb, zeros);
  out.normal = fixed::Multiply(fixed::TopLimbs<kLimbs>(f.limb, kReductionLimbs),
                               fixed::TopLimbs<kLimbs>(tables::kPiOver4, 4));
  out.scale = zeros + 6;
  if ((out.normal.limb[kLimbs - 1] >> 63) == 0) {
    fixed::ShiftLeft<kLimbs>(out.normal.limb, 1);
    ++out.scale;
  }
  const int logError = 53 - shift + zeros + 2 - 64 * kReductionLimbs + 64 * kLimbs;
  if (logError >= 40) return false;
  out.relativeError = logError < 0 ? 1 : std::uint64_t{1} << logError;
  return true;
}

Fraction256 InverseFactorial(int n) {
  return fixed::TopLimbs<kLimbs>(tables::kInverseFactorial[n], 4);
}

bool PreciseKernel(const PreciseReduction& r, ExtendedValue& cosPhi, ExtendedValue& sinPhi) {
  Fraction256 rr = r.normal;
  if (r.scale >= 64 * kLimbs) {
    rr = Fraction256{};
  } else {
    fixed::ShiftRight<kLimbs>(rr.limb, r.scale);
  }
  const Fraction256 r2 = fixed::Multiply(rr, rr);
  // u = 1 - cos r = r2 (1/2! - r2 (1/4! - ...)), v = 1 - sin r / r = r2 (1/3! - r2 (1/5! - ...))
  Fraction256 wu = InverseFactorial(2 * kSeriesTerms);
  Fraction256 wv = InverseFactorial(2 * kSeriesTerms + 1);
  for (int t = kSeriesTerms - 1; t >= 1; --t) {
    wu = fixed::Subtract(InverseFactorial(2 * t), fixed::Multiply(r2, wu));
    wv = fixed::Subtract(InverseFactorial(2 * t + 1), fixed::Multiply(r2, wv));
  }
  const Fraction256 u = fixed::Multiply(r2, wu);
  const Fraction256 v = fixed::Multiply(r2, wv);
  const unsigned j = r.k & 127;
  if (j == 0) {
    if (fixed::IsZero(u)) {
      cosPhi = {false, kTopBit, -63};
    } else if (!RoundFraction256(fixed::Subtract(Fraction256{}, u), 0, kPreciseErrorUnits, cosPhi)) {
      return false;
    }
    const Fraction256 sine = fixed::Subtract(r.normal, fixed::Multiply(r.normal, v));
    if (!RoundFraction256(sine, r.scale, kPreciseErrorUnits + 2 * r.relativeError, sinPhi)) return false;
    sinPhi.negative = r.negative;
    return true;
  }
  const Fraction256 sinJ = fixed::TopLimbs<kLimbs>(tables::kSinOfStep[j], 4);
  const Fraction256 cosJ = fixed::TopLimbs<kLimbs>(tables::kSinOfStep[128 - j], 4);
  const Fraction256 sinR = fixed::Subtract(rr, fixed::Multiply(rr, v));
  Fraction256 c = fixed::Subtract(cosJ, fixed::Multiply(cosJ, u));
  Fraction256 s = fixed::Subtract(sinJ, fixed::Multiply(sinJ, u));
  const Fraction256 sinJSinR = fixed::Multiply(sinJ, sinR);
  const Fraction256 cosJSinR = fixed::Multiply(cosJ, sinR);
  c = r.negative ? fixed::Add(c, sinJSinR) : fixed::Subtract(c, sinJSinR);
  s = r.negative ? fixed::Subtract(s, cosJSinR) : fixed::Add(s, cosJSinR);
  return RoundFraction256(c, 0, kPreciseErrorUnits, cosPhi) &&
         RoundFraction256(s, 0, kPreciseErrorUnits, sinPhi);
}

bool PreciseCosSinOf(const DoubleParts& parts, CosSin& result) {
  PreciseReduction r{};
  ExtendedValue cosPhi;
  ExtendedValue sinPhi;
  if (!ReducePrecisely(parts, r) || !PreciseKernel(r, cosPhi, sinPhi)) return false;
  result = InQuadrant(r.k >> 7, cosPhi, sinPhi);
  return true;
}

// cos(-a) = cos a, sin(-a) = -sin a.
CosSin WithSignOf(const DoubleParts& parts, CosSin result) {
  if (parts.negative) result.sin.negative = !result.sin.negative;
  return result;
}

bool IsZeroAngle(const DoubleParts& parts) { return parts.biasedExponent == 0; }

CosSin OfZero(const DoubleParts& parts) { return {{false, kTopBit, -63}, {parts.negative, 0, 0}}; }

// The signs and the zero angle around one of the paths.
bool CosSinBy(bool (*path)(const DoubleParts&, CosSin&), double angle, CosSin& result) {
  const DoubleParts parts = PartsOf(angle);
  if (IsZeroAngle(parts)) {
    result = OfZero(parts);
    return true;
  }
  if (!path(parts, result)) return false;
  result = WithSignOf(parts, result);
  return true;
}

}  // namespace

namespace detail {

bool FastCosSin(double angle, CosSin& result) { return CosSinBy(FastCosSinOf, angle, result); }

bool PreciseCosSin(double angle, CosSin& result) { return CosSinBy(PreciseCosSinOf, angle, result); }

}  // namespace detail

// The precise path decides every angle of a 32-bit heading (the fast path
// alone already does, checked on all 2^32 of them); a cosine or sine of a
// non-zero double never lies exactly on a rounding boundary, so a still
// wider path would always end, but no angle in the domain needs one.
CosSin CorrectlyRoundedCosSin(double angle) {
  CosSin result{};
  if (detail::FastCosSin(angle, result)) return result;
  detail::PreciseCosSin(angle, result);
  return result;
}

}  // namespace zelva::exact
