#include "surface/shape_raster.h"

#include <algorithm>

#include "surface/span_math.h"

namespace zelva::surface {

void FillBox(const PixelGrid& grid, const PixelBox& box, std::uint32_t word) {
  if (box.Empty()) return;
  const std::int64_t lastRow = std::min<std::int64_t>(box.y2 - 1, grid.height - 1);
  for (std::int64_t y = std::max<std::int64_t>(box.y1, 0); y <= lastRow; ++y) {
    grid.FillSpan(y, box.x1, box.x2 - 1, word);
  }
}

void DrawBoxOutline(const PixelGrid& grid, const PixelBox& box, std::int64_t width,
                    std::uint32_t word) {
  if (box.Empty()) return;
  const std::int64_t band = std::max<std::int64_t>(width, 1);
  // Each edge's band starts band / 2 before the edge pixel: the same rows and
  // columns a wide line along that edge covers.
  const std::int64_t lead = band / 2;
  const PixelBox outer{box.x1 - lead, box.y1 - lead, box.x2 - lead + band - 1,
                       box.y2 - lead + band - 1};
  const PixelBox hole{box.x1 - lead + band, box.y1 - lead + band, box.x2 - 1 - lead,
                      box.y2 - 1 - lead};
  const std::int64_t lastRow = std::min<std::int64_t>(outer.y2 - 1, grid.height - 1);
  for (std::int64_t y = std::max<std::int64_t>(outer.y1, 0); y <= lastRow; ++y) {
    if (!hole.Empty() && y >= hole.y1 && y < hole.y2) {
      grid.FillSpan(y, outer.x1, hole.x1 - 1, word);
      grid.FillSpan(y, hole.x2, outer.x2 - 1, word);
    } else {
      grid.FillSpan(y, outer.x1, outer.x2 - 1, word);
    }
  }
}

namespace {

// An axis-aligned ellipse with real centre and half-axes.
template <typename Real>
struct Ellipse {
  Real cx;
  Real cy;
  Real a;
  Real b;

  // The ellipse through the centres of the box's edge pixels.
  static Ellipse InscribedIn(const PixelBox& box) {
    const Real two(2.0);
    return {Real(box.x1 + box.x2 - 1) / two, Real(box.y1 + box.y2 - 1) / two,
            Real(box.x2 - box.x1 - 1) / two, Real(box.y2 - box.y1 - 1) / two};
  }

  Ellipse Grown(Real by) const { return {cx, cy, a + by, b + by}; }

  // The columns of row y of `grid` whose sample points lie inside or on the
  // ellipse.
  PixelSpan Row(const PixelGrid& grid, std::int64_t y, Real offset) const {
    const Real zero(0.0);
    if (a < zero || b < zero) return {};
    const Real dy = Real(y) + offset - cy;
    if (Abs(dy) > b) return {};
    const Real t = b == zero ? zero : dy / b;
    const Real half = a * Sqrt(std::max(zero, Real(1.0) - t * t));
    return ColumnsSampledIn(RealInterval<Real>{cx - half, cx + half}, offset, grid.width);
  }

  PixelSpan Rows(const PixelGrid& grid, Real offset) const {
    return RowsSampledIn(cy - b, cy + b, offset, grid.height);
  }
};

// The pixels whose centres lie within half a pixel of the inscribed ellipse
// or inside it: the region whose border is the one-pixel ring.
template <typename Real>
Ellipse<Real> PixelRegionOf(const PixelBox& box) {
  return Ellipse<Real>::InscribedIn(box).Grown(Real(0.5));
}

// One row of that region. A narrow, tall ellipse can miss every pixel centre
// of its top and bottom rows; those rows then take the pixels either side of
// the centre, so the ring still reaches the box's edges and stays connected.
template <typename Real>
PixelSpan RegionRow(const PixelGrid& grid, const Ellipse<Real>& region, std::int64_t y) {
  const Real zero(0.0);
  const PixelSpan span = region.Row(grid, y, zero);
  if (!span.Empty() || Abs(Real(y) - region.cy) > region.b) return span;
  const Real half(0.5);
  return ColumnsSampledIn(RealInterval<Real>{region.cx - half, region.cx + half}, zero,
                          grid.width);
}

// Fills the part of `span` that `inner` leaves free: one or two runs.
void FillOutside(const PixelGrid& grid, std::int64_t y, PixelSpan span, PixelSpan inner,
                 std::uint32_t word) {
  if (inner.Empty()) {
    grid.FillSpan(y, span.first, span.last, word);
    return;
  }
  grid.FillSpan(y, span.first, std::min(span.last, inner.first - 1), word);
  grid.FillSpan(y, std::max(span.first, inner.last + 1), span.last, word);
}

PixelSpan Common(PixelSpan a, PixelSpan b) {
  return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

// The pixels of the region with a 4-neighbour outside it: their rows' runs
// shrink away from the centre, so the border is a closed 8-connected ring.
template <typename Real>
void DrawThinEllipseRing(const PixelGrid& grid, const Ellipse<Real>& region, std::uint32_t word) {
  const PixelSpan rows = region.Rows(grid, Real(0.0));
  for (std::int64_t y = rows.first; y <= rows.last; ++y) {
    const PixelSpan span = RegionRow(grid, region, y);
    if (span.Empty()) continue;
    PixelSpan inner = Common(RegionRow(grid, region, y - 1), RegionRow(grid, region, y + 1));
    inner = Common(inner, {span.first + 1, span.last - 1});
    FillOutside(grid, y, span, inner, word);
  }
}

template <typename Real>
void DrawWideEllipseBand(const PixelGrid& grid, const Ellipse<Real>& ellipse, std::int64_t width,
                         std::uint32_t word) {
  const Real reach = Real(width) / Real(2.0);
  const Real offset = SampleOffset<Real>(width);
  const Ellipse<Real> outer = ellipse.Grown(reach);
  const Ellipse<Real> inner = ellipse.Grown(-reach);
  const bool hasHole = inner.a > Real(0.0) && inner.b > Real(0.0);
  const PixelSpan rows = outer.Rows(grid, offset);
  for (std::int64_t y = rows.first; y <= rows.last; ++y) {
    const PixelSpan span = outer.Row(grid, y, offset);
    if (span.Empty()) continue;
    FillOutside(grid, y, span, hasHole ? inner.Row(grid, y, offset) : PixelSpan{}, word);
  }
}

}  // namespace

template <typename Real>
void FillEllipseIn(const PixelGrid& grid, const PixelBox& box, std::uint32_t word) {
  if (box.Empty()) return;
  const Ellipse<Real> region = PixelRegionOf<Real>(box);
  const PixelSpan rows = region.Rows(grid, Real(0.0));
  for (std::int64_t y = rows.first; y <= rows.last; ++y) {
    const PixelSpan span = RegionRow(grid, region, y);
    if (!span.Empty()) grid.FillSpan(y, span.first, span.last, word);
  }
}

template <typename Real>
void DrawEllipseOutlineIn(const PixelGrid& grid, const PixelBox& box, std::int64_t width,
                          std::uint32_t word) {
  if (box.Empty()) return;
  if (width <= 1) {
    DrawThinEllipseRing(grid, PixelRegionOf<Real>(box), word);
  } else {
    DrawWideEllipseBand(grid, Ellipse<Real>::InscribedIn(box), width, word);
  }
}

void FillEllipse(const PixelGrid& grid, const PixelBox& box, std::uint32_t word) {
  FillEllipseIn<RasterReal>(grid, box, word);
}

void DrawEllipseOutline(const PixelGrid& grid, const PixelBox& box, std::int64_t width,
                        std::uint32_t word) {
  DrawEllipseOutlineIn<RasterReal>(grid, box, width, word);
}

template void FillEllipseIn<long double>(const PixelGrid&, const PixelBox&, std::uint32_t);
template void FillEllipseIn<exact::SoftExtended>(const PixelGrid&, const PixelBox&, std::uint32_t);
template void DrawEllipseOutlineIn<long double>(const PixelGrid&, const PixelBox&, std::int64_t,
                                                std::uint32_t);
template void DrawEllipseOutlineIn<exact::SoftExtended>(const PixelGrid&, const PixelBox&,
                                                        std::int64_t, std::uint32_t);

}  // namespace zelva::surface
