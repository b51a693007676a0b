#pragma once

#include <algorithm>
#include <cstdint>

#include "surface/raster_real.h"

namespace zelva::surface {

// A closed interval of reals; empty when lo > hi.
template <typename Real>
struct RealInterval {
  Real lo = Infinity<Real>();
  Real hi = -Infinity<Real>();

  bool Empty() const { return lo > hi; }
  static RealInterval Everything() { return {-Infinity<Real>(), Infinity<Real>()}; }
};

template <typename Real>
RealInterval<Real> Intersect(RealInterval<Real> a, RealInterval<Real> b) {
  return {std::max(a.lo, b.lo), std::min(a.hi, b.hi)};
}

// The smallest interval holding both: for pieces of one convex shape that is
// their union.
template <typename Real>
RealInterval<Real> Hull(RealInterval<Real> a, RealInterval<Real> b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.lo, b.lo), std::max(a.hi, b.hi)};
}

// The x with lo <= k * x + m <= hi.
template <typename Real>
RealInterval<Real> SolveLinear(Real k, Real m, Real lo, Real hi) {
  if (k == Real(0.0)) {
    return (m >= lo && m <= hi) ? RealInterval<Real>::Everything() : RealInterval<Real>{};
  }
  const Real a = (lo - m) / k;
  const Real b = (hi - m) / k;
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
template <typename Real>
PixelSpan ColumnsSampledIn(RealInterval<Real> interval, Real offset, std::int64_t columns) {
  if (interval.Empty()) return {};
  const Real below(-2.0);
  const Real above = Real(columns) + Real(2.0);
  const Real first = std::clamp(Ceil(interval.lo - offset), below, above);
  const Real last = std::clamp(Floor(interval.hi - offset), below, above);
  return {ToInt64(first), ToInt64(last)};
}

// The rows y whose sample point y + offset lies in [lo, hi], cut to a picture
// `rows` high.
template <typename Real>
PixelSpan RowsSampledIn(Real lo, Real hi, Real offset, std::int64_t rows) {
  const PixelSpan sampled = ColumnsSampledIn(RealInterval<Real>{lo, hi}, offset, rows);
  return {std::max<std::int64_t>(sampled.first, 0), std::min<std::int64_t>(sampled.last, rows - 1)};
}

// The reals x with (x - centre)^2 + dy^2 <= squaredRadius.
template <typename Real>
RealInterval<Real> DiscChord(Real centre, Real dy, Real squaredRadius) {
  const Real rest = squaredRadius - dy * dy;
  if (rest < Real(0.0)) return {};
  const Real half = Sqrt(rest);
  return {centre - half, centre + half};
}

}  // namespace zelva::surface
