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

// The columns x whose sample point x + offset lies in `interval`, on a picture
// `columns` wide. Bounds far outside the picture are pinned two columns
// beyond it, which keeps the conversion to integers defined and leaves every
// on-picture column as it was; one column in from a pinned bound (where a
// ring's outer run ends next to its hole) is still off the picture.
inline PixelSpan ColumnsSampledIn(RealInterval interval, long double offset, std::int64_t columns) {
  if (interval.Empty()) return {};
  const long double below = -2.0L;
  const long double above = static_cast<long double>(columns) + 2.0L;
  const long double first = std::clamp(std::ceil(interval.lo - offset), below, above);
  const long double last = std::clamp(std::floor(interval.hi - offset), below, above);
  return {static_cast<std::int64_t>(first), static_cast<std::int64_t>(last)};
}

// The rows y whose sample point y + offset lies in [lo, hi], cut to a picture
// `rows` high.
inline PixelSpan RowsSampledIn(long double lo, long double hi, long double offset,
                               std::int64_t rows) {
  const PixelSpan sampled = ColumnsSampledIn({lo, hi}, offset, rows);
  return {std::max<std::int64_t>(sampled.first, 0), std::min<std::int64_t>(sampled.last, rows - 1)};
}

// The reals x with (x - centre)^2 + dy^2 <= radius^2.
inline RealInterval DiscChord(long double centre, long double dy, long double radius) {
  const long double rest = radius * radius - dy * dy;
  if (rest < 0) return {};
  const long double half = std::sqrt(rest);
  return {centre - half, centre + half};
}

}  // namespace zelva
