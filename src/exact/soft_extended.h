#pragma once

#include <bit>
#include <compare>
#include <cstdint>

#include "exact/extended_value.h"

namespace zelva::exact {

// A number of the extended format computed in integer arithmetic: a 64-bit
// significand, every operation rounded to nearest with ties to even, signed
// zeros and infinities. Each result is the one the x87 unit gives for the
// same operation at its default (64-bit) precision, so a computation written
// with this type gives the same bits on every processor.
//
// Two departures from the x87, neither reachable by a computation whose
// values stay far inside the format's range: the exponent is an `int`, so
// nothing overflows to infinity or becomes subnormal; and there is no NaN.
// The operations whose result would be NaN (infinity minus infinity, zero
// times infinity, 0/0, infinity/infinity, the square root of a number below
// zero) must not be asked for; they give zero.
class SoftExtended {
 public:
  constexpr SoftExtended() = default;  // +0
  explicit SoftExtended(std::int64_t value) {
    if (value == 0) return;
    negative_ = value < 0;
    const auto bits = static_cast<std::uint64_t>(value);
    const std::uint64_t magnitude = negative_ ? 0 - bits : bits;
    const int shift = std::countl_zero(magnitude);
    significand_ = magnitude << shift;
    exponent_ = -shift;
  }
  // Exact: every finite double is an extended number; infinities stay.
  explicit SoftExtended(double value) {
    const auto bits = BitCast<std::uint64_t>(value);
    negative_ = (bits >> 63) != 0;
    const auto biased = static_cast<int>((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
    infinite_ = biased == 0x7FF;
    if (infinite_ || (biased == 0 && fraction == 0)) return;
    const std::uint64_t whole = biased == 0 ? fraction : fraction | (std::uint64_t{1} << 52);
    const int shift = std::countl_zero(whole);
    significand_ = whole << shift;
    exponent_ = (biased == 0 ? -1074 : biased - 1075) - shift;
  }

  static SoftExtended Infinity() { return Special(false, true); }
  // A finite value (significand 0 for zero, else bit 63 set).
  static SoftExtended Of(const ExtendedValue& value);

  bool IsInfinite() const { return infinite_; }
  bool IsZero() const { return !infinite_ && significand_ == 0; }
  bool SignBit() const { return negative_; }
  // The finite value's parts.
  ExtendedValue Value() const { return {negative_, significand_, exponent_}; }

  SoftExtended operator-() const {
    SoftExtended result = *this;
    result.negative_ = !negative_;
    return result;
  }
  friend SoftExtended operator+(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator-(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator*(const SoftExtended& a, const SoftExtended& b);
  friend SoftExtended operator/(const SoftExtended& a, const SoftExtended& b);
  friend std::weak_ordering operator<=>(const SoftExtended& a, const SoftExtended& b) {
    if (a.IsZero() && b.IsZero()) return std::weak_ordering::equivalent;
    const bool aNegative = a.negative_ && !a.IsZero();
    const bool bNegative = b.negative_ && !b.IsZero();
    if (aNegative != bNegative) {
      return aNegative ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    const std::weak_ordering magnitude = CompareMagnitudes(a, b);
    return aNegative ? 0 <=> magnitude : magnitude;
  }
  friend bool operator==(const SoftExtended& a, const SoftExtended& b) {
    return (a <=> b) == 0;
  }

  friend SoftExtended Sqrt(const SoftExtended& x);
  friend SoftExtended Ceil(const SoftExtended& x);
  friend SoftExtended Floor(const SoftExtended& x);
  friend SoftExtended Abs(const SoftExtended& x) {
    SoftExtended result = x;
    result.negative_ = false;
    return result;
  }
  // Toward zero, like a conversion of the x87's to a 64-bit integer; values
  // beyond the int64 range give its nearest end.
  friend std::int64_t ToInt64(const SoftExtended& x);

 private:
  static SoftExtended Special(bool negative, bool infinite);
  // Infinity above every finite value, zero below every other.
  static std::weak_ordering CompareMagnitudes(const SoftExtended& a, const SoftExtended& b) {
    if (a.infinite_ || b.infinite_) return a.infinite_ <=> b.infinite_;
    if (a.IsZero() || b.IsZero()) return b.IsZero() <=> a.IsZero();
    if (a.exponent_ != b.exponent_) return a.exponent_ <=> b.exponent_;
    return a.significand_ <=> b.significand_;
  }
  // magnitude * 2^exponent rounded to 64 bits; bits below the rounding
  // position that were already lost must be kept as a set lowest bit.
  static SoftExtended Rounded(bool negative, UInt128 magnitude, int exponent);
  static SoftExtended AddMagnitudes(const SoftExtended& a, const SoftExtended& b, bool negateB);
  // The whole number of that magnitude (below 2^63) with this number's sign.
  SoftExtended WholeWithSign(std::uint64_t magnitude) const;
  // ceil when `towardPlus`, floor otherwise.
  SoftExtended ToWhole(bool towardPlus) const;

  std::uint64_t significand_ = 0;  // bit 63 set when finite and not zero
  int exponent_ = 0;
  bool negative_ = false;
  bool infinite_ = false;
};

}  // namespace zelva::exact
