#pragma once

#include <cstddef>
#include <cstdint>

#include "exact/extended_value.h"

// Fixed-point fractions of 64-bit limbs for the correctly rounded cosine and
// sine: value = sum(limb[i] * 2^(64 i)) / 2^(64 W), least significant first.
// Sums and differences wrap modulo 1, which the kernels use on purpose.
namespace zelva::exact::fixed {

template <int W>
struct Fraction {
  std::uint64_t limb[static_cast<std::size_t>(W)] = {};
};

inline std::uint64_t Low(UInt128 value) { return static_cast<std::uint64_t>(value); }
inline std::uint64_t High(UInt128 value) { return static_cast<std::uint64_t>(value >> 64); }

// The top W of a table's `count` limbs, truncated.
template <int W>
Fraction<W> TopLimbs(const std::uint64_t* limbs, int count) {
  Fraction<W> result;
  for (int i = 0; i < W; ++i) result.limb[i] = limbs[count - W + i];
  return result;
}

template <int W>
Fraction<W> Add(const Fraction<W>& a, const Fraction<W>& b) {
  Fraction<W> result;
  std::uint64_t carry = 0;
  for (int i = 0; i < W; ++i) {
    const UInt128 sum = UInt128{a.limb[i]} + b.limb[i] + carry;
    result.limb[i] = Low(sum);
    carry = High(sum);
  }
  return result;
}

template <int W>
Fraction<W> Subtract(const Fraction<W>& a, const Fraction<W>& b) {
  Fraction<W> result;
  std::uint64_t borrow = 0;
  for (int i = 0; i < W; ++i) {
    const UInt128 difference = UInt128{a.limb[i]} - b.limb[i] - borrow;
    result.limb[i] = Low(difference);
    borrow = High(difference) & 1;
  }
  return result;
}

// The top W limbs of a * b with the partial products of the lowest limbs
// left out: below the exact product by less than W + 1 units of its last limb.
template <int W>
Fraction<W> Multiply(const Fraction<W>& a, const Fraction<W>& b) {
  std::uint64_t sum[static_cast<std::size_t>(2 * W + 1)] = {};
  for (int i = 0; i < W; ++i) {
    for (int j = W - 1 - i; j < W; ++j) {
      const UInt128 product = UInt128{a.limb[i]} * b.limb[j];
      const int k = i + j;
      UInt128 partial = UInt128{sum[k]} + Low(product);
      sum[k] = Low(partial);
      partial = UInt128{sum[k + 1]} + High(product) + High(partial);
      sum[k + 1] = Low(partial);
      for (int t = k + 2; High(partial) != 0 && t <= 2 * W; ++t) {
        partial = UInt128{sum[t]} + 1;
        sum[t] = Low(partial);
      }
    }
  }
  Fraction<W> result;
  for (int i = 0; i < W; ++i) result.limb[i] = sum[W + i];
  return result;
}

template <int W>
bool IsZero(const Fraction<W>& a) {
  std::uint64_t any = 0;
  for (int i = 0; i < W; ++i) any |= a.limb[i];
  return any == 0;
}

// Leading zero bits of a non-zero fraction.
template <int W>
int LeadingZeros(const Fraction<W>& a) {
  for (int i = W - 1; i >= 0; --i) {
    if (a.limb[i] != 0) return 64 * (W - 1 - i) + __builtin_clzll(a.limb[i]);
  }
  return 64 * W;
}

template <int N>
void ShiftLeft(std::uint64_t* limbs, int bits) {
  const int whole = bits / 64;
  const int part = bits % 64;
  for (int i = N - 1; i >= 0; --i) {
    const std::uint64_t high = i - whole >= 0 ? limbs[i - whole] : 0;
    const std::uint64_t low = i - whole - 1 >= 0 ? limbs[i - whole - 1] : 0;
    limbs[i] = part != 0 ? (high << part) | (low >> (64 - part)) : high;
  }
}

template <int N>
void ShiftRight(std::uint64_t* limbs, int bits) {
  const int whole = bits / 64;
  const int part = bits % 64;
  for (int i = 0; i < N; ++i) {
    const std::uint64_t low = i + whole < N ? limbs[i + whole] : 0;
    const std::uint64_t high = i + whole + 1 < N ? limbs[i + whole + 1] : 0;
    limbs[i] = part != 0 ? (low >> part) | (high << (64 - part)) : low;
  }
}

// The top 128 bits of a * b for 128-bit fractions: three partial products,
// below the exact product by less than 2 units of 2^-128.
inline UInt128 MultiplyHigh(UInt128 a, UInt128 b) {
  const UInt128 highs = UInt128{High(a)} * High(b);
  const UInt128 cross1 = UInt128{High(a)} * Low(b);
  const UInt128 cross2 = UInt128{Low(a)} * High(b);
  return highs + (cross1 >> 64) + (cross2 >> 64) + ((UInt128{Low(cross1)} + Low(cross2)) >> 64);
}

inline int LeadingZeros128(UInt128 value) {
  return High(value) != 0 ? __builtin_clzll(High(value)) : 64 + __builtin_clzll(Low(value));
}

}  // namespace zelva::exact::fixed
