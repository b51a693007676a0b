#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zelva {

// A closed interval of reals; empty when lo > hi.
struct RealInterval {
  long double lo = std::numeric_limits<long double>::infinity();
  long double hi = -std::numeric_limits<long double>::infinity();

  bool Empty() const { return lo > hi; }
  static RealInterval Everything() {
    return {-std::numeric_limits<long double>::infinity(),
            std::numeric_limits<long double>::infinity()};
  }
};

inline RealInterval Intersect(RealInterval a, RealInterval b) {
  return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// The smallest interval holding both: for pieces of one convex shape that is
// their union.
inline RealInterval Hull(RealInterval a, RealInterval b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

// The x with lo <= k * x + m <= hi.
inline RealInterval SolveLinear(long double k, long double m, long double lo, long double hi) {
  if (k == 0) return (m >= lo && m <= hi) ? RealInterval::Everything() : RealInterval{};
  const long double a = (lo - m) / k;
  const long double b = (hi - m) / k;
  return {std::min(a, b), std::max(a, b)};
}

// A run of pixel columns first..last; empty when first > last.
struct PixelSpan {
  std::int64_t first = 1;
  std::int64_t last = 0;

  bool Empty() const { return first > last; }
};

// The columns x whose sample point x + offset lies in `interval`. Bounds far
// outside the surface are pinned just beyond it, which keeps the conversion
// to integers defined and leaves every on-surface column as it was.
inline PixelSpan ColumnsSampledIn(RealInterval interval, long double offset) {
  if (interval.Empty()) return {};
  constexpr long double kBelow = -2.0L;
  constexpr long double kAbove = 702.0L;
  const long double first = std::clamp(std::ceil(interval.lo - offset), kBelow, kAbove);
  const long double last = std::clamp(std::floor(interval.hi - offset), kBelow, kAbove);
  return {static_cast<std::int64_t>(first), static_cast<std::int64_t>(last)};
}

// The rows y whose sample point y + offset lies in [lo, hi], cut to the surface.
inline PixelSpan RowsSampledIn(long double lo, long double hi, long double offset) {
  const PixelSpan rows = ColumnsSampledIn({lo, hi}, offset);
  return {std::max<std::int64_t>(rows.first, 0), std::min<std::int64_t>(rows.last, 699)};
}

// The reals x with (x - centre)^2 + dy^2 <= radius^2.
inline RealInterval DiscChord(long double centre, long double dy, long double radius) {
  const long double rest = radius * radius - dy * dy;
  if (rest < 0) return {};
  const long double half = std::sqrt(rest);
  return {centre - half, centre + half};
}

}  // namespace zelva
