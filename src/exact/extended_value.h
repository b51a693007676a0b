#pragma once

#include <cstdint>
#include <cstring>

namespace zelva::exact {

__extension__ using UInt128 = unsigned __int128;
__extension__ using Int128 = __int128;

// A binary floating-point value with a 64-bit significand, the precision of
// the extended format the drawings are defined in:
// (-1)^negative * significand * 2^exponent. A non-zero value has bit 63 of
// its significand set; zero has significand 0.
struct ExtendedValue {
  bool negative = false;
  std::uint64_t significand = 0;
  int exponent = 0;

  friend bool operator==(const ExtendedValue&, const ExtendedValue&) = default;
};

// std::bit_cast, which not every standard library that builds the core has.
template <typename To, typename From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// The double made of a 53-bit significand (bit 52 set) times 2^exponent; the
// value must be a normal double.
inline double MakeDouble(bool negative, std::uint64_t significand53, int exponent) {
  const std::uint64_t bits = (std::uint64_t{negative} << 63) |
                             (static_cast<std::uint64_t>(exponent + 52 + 1023) << 52) |
                             (significand53 & ((std::uint64_t{1} << 52) - 1));
  return BitCast<double>(bits);
}

// value rounded to double, to nearest with ties to even (|value| within the
// normal range of doubles).
inline double RoundToDouble(const ExtendedValue& value) {
  if (value.significand == 0) return value.negative ? -0.0 : 0.0;
  const std::uint64_t m = value.significand;
  UInt128 rounded = (UInt128{m} + 0x3FF + ((m >> 11) & 1)) >> 11;
  int exponent = value.exponent + 11;
  if (rounded >> 53) {
    rounded >>= 1;
    ++exponent;
  }
  return MakeDouble(value.negative, static_cast<std::uint64_t>(rounded), exponent);
}

}  // namespace zelva::exact
