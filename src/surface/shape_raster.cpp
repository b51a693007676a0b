#include "surface/shape_raster.h"

#include <algorithm>
#include <cmath>

#include "surface/span_math.h"

namespace zelva {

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
struct Ellipse {
  long double cx = 0;
  long double cy = 0;
  long double a = 0;
  long double b = 0;

  // The ellipse through the centres of the box's edge pixels.
  static Ellipse InscribedIn(const PixelBox& box) {
    return {static_cast<long double>(box.x1 + box.x2 - 1) / 2,
            static_cast<long double>(box.y1 + box.y2 - 1) / 2,
            static_cast<long double>(box.x2 - box.x1 - 1) / 2,
            static_cast<long double>(box.y2 - box.y1 - 1) / 2};
  }

  Ellipse Grown(long double by) const { return {cx, cy, a + by, b + by}; }

  // The columns of row y of `grid` whose sample points lie inside or on the
  // ellipse.
  PixelSpan Row(const PixelGrid& grid, std::int64_t y, long double offset) const {
    if (a < 0 || b < 0) return {};
    const long double dy = static_cast<long double>(y) + offset - cy;
    if (std::fabs(dy) > b) return {};
    const long double t = b == 0 ? 0 : dy / b;
    const long double half = a * std::sqrt(std::max(0.0L, 1 - t * t));
    return ColumnsSampledIn({cx - half, cx + half}, offset, grid.width);
  }

  PixelSpan Rows(const PixelGrid& grid, long double offset) const {
    return RowsSampledIn(cy - b, cy + b, offset, grid.height);
  }
};

// The pixels whose centres lie within half a pixel of the inscribed ellipse
// or inside it: the region whose border is the one-pixel ring.
Ellipse PixelRegionOf(const PixelBox& box) {
  return Ellipse::InscribedIn(box).Grown(0.5L);
}

// One row of that region. A narrow, tall ellipse can miss every pixel centre
// of its top and bottom rows; those rows then take the pixels either side of
// the centre, so the ring still reaches the box's edges and stays connected.
PixelSpan RegionRow(const PixelGrid& grid, const Ellipse& region, std::int64_t y) {
  const PixelSpan span = region.Row(grid, y, 0);
  if (!span.Empty() || std::fabs(static_cast<long double>(y) - region.cy) > region.b) return span;
  return ColumnsSampledIn({region.cx - 0.5L, region.cx + 0.5L}, 0, grid.width);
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
void DrawThinEllipseRing(const PixelGrid& grid, const Ellipse& region, std::uint32_t word) {
  const PixelSpan rows = region.Rows(grid, 0);
  for (std::int64_t y = rows.first; y <= rows.last; ++y) {
    const PixelSpan span = RegionRow(grid, region, y);
    if (span.Empty()) continue;
    PixelSpan inner = Common(RegionRow(grid, region, y - 1), RegionRow(grid, region, y + 1));
    inner = Common(inner, {span.first + 1, span.last - 1});
    FillOutside(grid, y, span, inner, word);
  }
}

void DrawWideEllipseBand(const PixelGrid& grid, const Ellipse& ellipse, std::int64_t width,
                         std::uint32_t word) {
  const long double reach = static_cast<long double>(width) / 2;
  const long double offset = SampleOffset(width);
  const Ellipse outer = ellipse.Grown(reach);
  const Ellipse inner = ellipse.Grown(-reach);
  const bool hasHole = inner.a > 0 && inner.b > 0;
  const PixelSpan rows = outer.Rows(grid, offset);
  for (std::int64_t y = rows.first; y <= rows.last; ++y) {
    const PixelSpan span = outer.Row(grid, y, offset);
    if (span.Empty()) continue;
    FillOutside(grid, y, span, hasHole ? inner.Row(grid, y, offset) : PixelSpan{}, word);
  }
}

}  // namespace

void FillEllipse(const PixelGrid& grid, const PixelBox& box, std::uint32_t word) {
  if (box.Empty()) return;
  const Ellipse region = PixelRegionOf(box);
  const PixelSpan rows = region.Rows(grid, 0);
  for (std::int64_t y = rows.first; y <= rows.last; ++y) {
    const PixelSpan span = RegionRow(grid, region, y);
    if (!span.Empty()) grid.FillSpan(y, span.first, span.last, word);
  }
}

void DrawEllipseOutline(const PixelGrid& grid, const PixelBox& box, std::int64_t width,
                        std::uint32_t word) {
  if (box.Empty()) return;
  if (width <= 1) {
    DrawThinEllipseRing(grid, PixelRegionOf(box), word);
  } else {
    DrawWideEllipseBand(grid, Ellipse::InscribedIn(box), width, word);
  }
}

}  // namespace zelva
