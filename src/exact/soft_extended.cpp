/*
 * Carries out arithmetic on significand * 2^exponent, where finite non-zero values have bit 63 of
 * the significand set. Each operator settles infinities and zeros first, then forms its result in
 * 128 bits, marks anything left over in the lowest bits and hands it to Rounded, which does the
 * rounding for all of them. Doubles serve only as a first estimate inside the square root, and
 * integer steps correct it, so they leave no trace in the result. Ceil and Floor share ToWhole,
 * which drops fraction bits without going through Rounded.
 */
#include "exact/soft_extended.h"

#include <bit>
#include <cmath>
#include <limits>
#include <utility>

namespace zelva::exact {

namespace {

constexpr std::uint64_t kTopBit = std::uint64_t{1} << 63;
constexpr std::uint64_t kAllBits = std::numeric_limits<std::uint64_t>::max();

// Gives 128 for zero, so Rounded must not be passed a zero magnitude: a shift by 128 is undefined.
int LeadingZeros(UInt128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return std::countl_zero(high);
  return 64 + std::countl_zero(static_cast<std::uint64_t>(value));
}

// floor(sqrt(m)) for m >= 2^126: a double estimate from m's top 64 bits,
// one Newton step on the exact residual, then the last unit settled in
// integers.
std::uint64_t FloorSqrt(UInt128 m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  const double estimate = std::sqrt(static_cast<double>(high)) * 0x1p32;
  // high may round up to 2^64 as a double, and converting an estimate of 2^64 to 64 bits would be
  // undefined, hence the cap.
  UInt128 root = estimate >= 0x1p64 ? kAllBits : static_cast<std::uint64_t>(estimate);
  const UInt128 square = root * root;
  const double twiceRoot = 2.0 * static_cast<double>(root);
  if (square <= m) {
    root += static_cast<std::uint64_t>(static_cast<double>(m - square) / twiceRoot);
    // A root of 2^64 would square to 0 in 128 bits, and the loop below would not bring it down.
    if (root > kAllBits) root = kAllBits;
  } else {
    root -= static_cast<std::uint64_t>(static_cast<double>(square - m) / twiceRoot);
  }
  while (root * root > m) --root;
  while (root < kAllBits && (root + 1) * (root + 1) <= m) ++root;
  return static_cast<std::uint64_t>(root);
}

// A finite non-zero operand of an addition.
struct Term {
  std::uint64_t significand;
  int exponent;
  bool negative;
};

// Comparing exponents first is valid only because both significands have bit 63 set.
bool LargerMagnitude(const Term& a, const Term& b) {
  return a.exponent != b.exponent ? a.exponent > b.exponent : a.significand > b.significand;
}

// small's significand, 62 bits up, shifted `gap` bits down; bits shifted out
// leave the lowest bit set.
UInt128 Aligned(std::uint64_t significand, int gap) {
  const UInt128 wide = UInt128{significand} << 62;
  // wide is below 2^126, so only the mark of a lost non-zero value remains.
  if (gap >= 126) return 1;
  if (gap == 0) return wide;
  const bool lost = (wide & ((UInt128{1} << gap) - 1)) != 0;
  return (wide >> gap) | UInt128{lost};
}

}  // namespace

SoftExtended SoftExtended::Of(const ExtendedValue& value) {
  SoftExtended result;
  result.negative_ = value.negative;
  result.significand_ = value.significand;
  result.exponent_ = value.significand == 0 ? 0 : value.exponent;
  return result;
}

SoftExtended SoftExtended::Special(bool negative, bool infinite) {
  SoftExtended result;
  result.negative_ = negative;
  result.infinite_ = infinite;
  return result;
}

SoftExtended SoftExtended::Rounded(bool negative, UInt128 magnitude, int exponent) {
  // Moves the leading one to bit 127; for magnitude 1 and exponent 0 the shift is 127, giving
  // significand 2^63 and exponent -63.
  const int shift = LeadingZeros(magnitude);
  magnitude <<= shift;
  std::uint64_t significand = static_cast<std::uint64_t>(magnitude >> 64);
  const auto rest = static_cast<std::uint64_t>(magnitude);
  int resultExponent = exponent - shift + 64;
  // A rest of exactly 2^63 is a tie and goes to the even significand; a lost bit marked by the
  // caller makes rest larger, so it is not mistaken for one.
  if (rest > kTopBit || (rest == kTopBit && (significand & 1) != 0)) {
    if (++significand == 0) {
      // All ones plus one wraps to 0 and stands for 2^64, which is 2^63 with the exponent one
      // higher.
      significand = kTopBit;
      ++resultExponent;
    }
  }
  SoftExtended result;
  result.negative_ = negative;
  result.significand_ = significand;
  result.exponent_ = resultExponent;
  return result;
}

SoftExtended SoftExtended::AddMagnitudes(const SoftExtended& a, const SoftExtended& b,
                                         bool negateB) {
  const bool bNegative = b.negative_ != negateB;
  if (a.infinite_ || b.infinite_) {
    if (a.infinite_ && b.infinite_ && a.negative_ != bNegative) return {};
    return a.infinite_ ? a : Special(bNegative, true);
  }
  // Two zeros add to -0 only when both count as negative.
  if (b.IsZero()) return a.IsZero() ? Special(a.negative_ && bNegative, false) : a;
  if (a.IsZero()) return b.negative_ == bNegative ? b : -b;
  Term big{a.significand_, a.exponent_, a.negative_};
  Term small{b.significand_, b.exponent_, bNegative};
  // With the larger term first, neither the gap nor the difference below can be negative.
  if (LargerMagnitude(small, big)) std::swap(big, small);
  // 62 bits up keeps each term below 2^126, so their sum cannot overflow.
  const UInt128 wideBig = UInt128{big.significand} << 62;
  const UInt128 wideSmall = Aligned(small.significand, big.exponent - small.exponent);
  if (big.negative == small.negative) {
    return Rounded(big.negative, wideBig + wideSmall, big.exponent - 62);
  }
  // Equal magnitudes cancel to +0 when rounding to nearest.
  if (wideBig == wideSmall) return {};
  // Many leading bits cancel only at a gap of 0 or 1, where Aligned loses nothing; at wider gaps
  // at most one does, so the mark stays below the rounding position.
  return Rounded(big.negative, wideBig - wideSmall, big.exponent - 62);
}

SoftExtended operator+(const SoftExtended& a, const SoftExtended& b) {
  return SoftExtended::AddMagnitudes(a, b, false);
}

SoftExtended operator-(const SoftExtended& a, const SoftExtended& b) {
  return SoftExtended::AddMagnitudes(a, b, true);
}

SoftExtended operator*(const SoftExtended& a, const SoftExtended& b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.infinite_ || b.infinite_) {
    if (a.IsZero() || b.IsZero()) return {};
    return SoftExtended::Special(negative, true);
  }
  if (a.IsZero() || b.IsZero()) return SoftExtended::Special(negative, false);
  return SoftExtended::Rounded(negative, UInt128{a.significand_} * b.significand_,
                               a.exponent_ + b.exponent_);
}

SoftExtended operator/(const SoftExtended& a, const SoftExtended& b) {
  const bool negative = a.negative_ != b.negative_;
  if (a.infinite_) return b.infinite_ ? SoftExtended{} : SoftExtended::Special(negative, true);
  if (b.infinite_) return SoftExtended::Special(negative, false);
  if (b.IsZero()) return a.IsZero() ? SoftExtended{} : SoftExtended::Special(negative, true);
  if (a.IsZero()) return SoftExtended::Special(negative, false);
  // A quotient of exactly 64 bits: 2^63 <= numerator / divisor < 2^64.
  const int shift = a.significand_ >= b.significand_ ? 63 : 64;
  const UInt128 numerator = UInt128{a.significand_} << shift;
  const UInt128 quotient = numerator / b.significand_;
  const UInt128 remainder = numerator - quotient * b.significand_;
  // The quotient is never exactly halfway: that would need 2 * numerator =
  // odd * divisor, yet 2 * numerator has at least 64 factors of two and the
  // divisor, below 2^64, at most 63. So the fraction is above 1/2 or below.
  const UInt128 bits = 2 * remainder > b.significand_ ? 3 : (remainder != 0 ? 1 : 0);
  // The two appended bits place the fraction: 3 above a half, 1 below, 0 none. For 1/3 the shift
  // is 64 and the remainder 2^63 against a divisor of 3 * 2^62, so bits is 3 and the quotient
  // rounds up. The final -2 makes up for the two bits.
  return SoftExtended::Rounded(negative, (quotient << 2) | bits,
                               a.exponent_ - shift - b.exponent_ - 2);
}

SoftExtended Sqrt(const SoftExtended& x) {
  if (x.IsZero() || (x.infinite_ && !x.negative_)) return x;
  if (x.negative_) return {};
  // An even power of two, and a root of exactly 64 bits.
  const int shift = x.exponent_ % 2 != 0 ? 63 : 64;
  const UInt128 scaled = UInt128{x.significand_} << shift;
  const std::uint64_t root = FloorSqrt(scaled);
  const UInt128 rest = scaled - UInt128{root} * root;
  // sqrt(scaled) is never exactly root + 1/2, so its fraction is at least
  // 1/2 just when rest > root.
  const UInt128 bits = rest > root ? 3 : (rest != 0 ? 1 : 0);
  return SoftExtended::Rounded(false, (UInt128{root} << 2) | bits, (x.exponent_ - shift) / 2 - 2);
}

SoftExtended SoftExtended::WholeWithSign(std::uint64_t magnitude) const {
  SoftExtended result(static_cast<std::int64_t>(magnitude));
  // Set after construction so that a zero keeps its sign: Ceil of -0.5 is -0.
  result.negative_ = negative_;
  return result;
}

SoftExtended SoftExtended::ToWhole(bool towardPlus) const {
  if (infinite_ || IsZero() || exponent_ >= 0) return *this;
  // The magnitude grows for the ceiling of a positive number or the floor of a negative one: Floor
  // of -2.5 cuts 2.5 to 2, adds 1 and gives -3.
  const std::uint64_t away = towardPlus != negative_ ? 1 : 0;
  // The magnitude is below 1 here, and the shifts below would be out of range.
  if (exponent_ <= -64) return WholeWithSign(away);
  const int drop = -exponent_;
  if ((significand_ << (64 - drop)) == 0) return *this;
  return WholeWithSign((significand_ >> drop) + away);
}

SoftExtended Ceil(const SoftExtended& x) {
  return x.ToWhole(true);
}

SoftExtended Floor(const SoftExtended& x) {
  return x.ToWhole(false);
}

std::int64_t ToInt64(const SoftExtended& x) {
  if (x.IsZero() || (!x.infinite_ && x.exponent_ <= -64)) return 0;
  // With an exponent of 0 or more the magnitude is at least 2^63; of those values only -2^63 fits,
  // and it equals the minimum returned.
  if (x.infinite_ || x.exponent_ >= 0) {
    return x.negative_ ? std::numeric_limits<std::int64_t>::min()
                       : std::numeric_limits<std::int64_t>::max();
  }
  const std::uint64_t magnitude = x.significand_ >> -x.exponent_;
  return static_cast<std::int64_t>(x.negative_ ? 0 - magnitude : magnitude);
}

}  // namespace zelva::exact
