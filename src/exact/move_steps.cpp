#include "exact/move_steps.h"

namespace zelva::exact {
namespace {

std::uint64_t Magnitude(std::int32_t value) {
  const auto bits = static_cast<std::uint64_t>(static_cast<std::int64_t>(value));
  return value < 0 ? 0 - bits : bits;
}

int BitLength(UInt128 value) {
  const auto high = static_cast<std::uint64_t>(value >> 64);
  if (high != 0) return 128 - __builtin_clzll(high);
  const auto low = static_cast<std::uint64_t>(value);
  return low != 0 ? 64 - __builtin_clzll(low) : 0;
}

// A non-zero value of at most 127 bits rounded to 64 significant bits,
// nearest with ties to even: the result is q * 2^cut with q in [2^63, 2^64]
// (2^64 only where the rounding carried out; the caller renormalises).
UInt128 RoundTo64Bits(UInt128 value, int& cut) {
  const int length = BitLength(value);
  if (length <= 64) {
    cut = length - 64;
    return value << (64 - length);
  }
  cut = length - 64;
  const UInt128 half = UInt128{1} << (cut - 1);
  const UInt128 lastKept = (value >> cut) & 1;
  return (value + half - 1 + lastKept) >> cut;
}

}  // namespace

// The product |h| K has 64 to 95 bits. Its top 64 bits T, rounded on the s
// bits below them, are RN64; T is then a whole number below 2^64, which the
// processor's conversion rounds to double to nearest with ties to even, the
// second rounding exactly, and scaling by a power of two is exact. Every
// heading a replay meets for the first time needs its angle, and the general
// rounding of a 128-bit value costs several times more.
double HeadingAngle(std::int32_t heading) {
  if (heading == 0) return 0.0;
  const UInt128 product = UInt128{Magnitude(heading)} * kDegreesToRadiansSignificand;
  const auto high = static_cast<std::uint64_t>(product >> 64);  // below 2^31
  const auto low = static_cast<std::uint64_t>(product);
  const int below = high == 0 ? 0 : 64 - __builtin_clzll(high);  // s, 0 to 31 bits
  std::uint64_t top = low;
  std::uint64_t rest = 0;
  if (below > 0) {
    top = (high << (64 - below)) | (low >> below);
    rest = low << (64 - below);
  }
  constexpr std::uint64_t kHalf = std::uint64_t{1} << 63;
  top += (rest > kHalf || (rest == kHalf && (top & 1) != 0)) ? 1 : 0;
  const double rounded = top == 0 ? 0x1p64 : static_cast<double>(top);  // 0: carried out to 2^64
  const int exponent = below + kDegreesToRadiansExponent;  // of T's unit, -69 to -38
  const double scale = BitCast<double>(static_cast<std::uint64_t>(1023 + exponent) << 52);
  return heading < 0 ? -(rounded * scale) : rounded * scale;
}

// The product P = RN64(n F) has |P| < 2^31 and at most 64 significant bits,
// so P = +-m 2^-d with d >= 32. The exact sum c + P is formed as an integer
// times 2^-D with D = min(d, 95); for d beyond 95 the bits of m below 2^-95
// fold into one sticky bit (c 2^95 is even, so this rounds to odd), and the
// integer keeps some 30 bits more than the 64 it is rounded to, so rounding
// it to 64 bits gives RN64 of the exact sum.
std::int32_t TruncatedMoveSum(std::int32_t coordinate, std::int32_t distance,
                              const ExtendedValue& factor) {
  if (distance == 0 || factor.significand == 0) return coordinate;
  const bool productNegative = (distance < 0) != factor.negative;
  int cut = 0;
  UInt128 product = RoundTo64Bits(UInt128{Magnitude(distance)} * factor.significand, cut);
  int d = -(factor.exponent + cut);
  if ((product >> 64) != 0) {
    product >>= 1;
    --d;
  }
  const int scale = d < 95 ? d : 95;
  if (d > 95) {
    const int dropped = d - 95;
    product = dropped >= 64 ? 1 : (product >> dropped) | ((product & ((UInt128{1} << dropped) - 1)) != 0);
  }
  // Wrapping arithmetic in unsigned 128 bits: |c 2^95| + |P 2^95| < 2^127.
  const UInt128 scaledCoordinate = static_cast<UInt128>(static_cast<Int128>(coordinate)) << scale;
  const UInt128 sum = productNegative ? scaledCoordinate - product : scaledCoordinate + product;
  if (sum == 0) return 0;
  const bool sumNegative = (sum >> 127) != 0;
  const UInt128 magnitude = sumNegative ? 0 - sum : sum;
  UInt128 rounded = RoundTo64Bits(magnitude, cut);
  const int shift = cut - scale;
  const UInt128 whole = shift >= 0 ? rounded << shift : (-shift >= 128 ? 0 : rounded >> -shift);
  const auto low = static_cast<std::uint32_t>(whole);
  return static_cast<std::int32_t>(sumNegative ? 0u - low : low);
}

}  // namespace zelva::exact
