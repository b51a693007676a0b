#include "exports/stroke_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "canvas/picture_size.h"

namespace zelva::exports {

namespace {

// The page is the picture, one unit a pixel.
constexpr long double kPageWidth = canvas::kPictureSize.width;
constexpr long double kPageHeight = canvas::kPictureSize.height;
// Half the widest band handed on: far inside the range of 24.8 fixed-point
// coordinates, and so wide that over the page its round end differs from a
// straight edge by less than an eighth of a unit.
constexpr long double kWidestRadius = 1.0e6L;

long double Distance(PagePoint a, PagePoint b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

PagePoint NearestOnSegment(const Stroke& s, PagePoint p) {
  const long double dx = s.to.x - s.from.x;
  const long double dy = s.to.y - s.from.y;
  const long double lengthSquared = dx * dx + dy * dy;
  if (lengthSquared == 0) return s.from;
  const long double t =
      std::clamp(((p.x - s.from.x) * dx + (p.y - s.from.y) * dy) / lengthSquared, 0.0L, 1.0L);
  return {s.from.x + t * dx, s.from.y + t * dy};
}

// The band is convex, so it covers the page when it covers its corners.
bool CoversPage(const Stroke& s) {
  constexpr std::array<PagePoint, 4> kCorners{
      {{0, 0}, {kPageWidth, 0}, {0, kPageHeight}, {kPageWidth, kPageHeight}}};
  return std::all_of(kCorners.begin(), kCorners.end(), [&s](PagePoint corner) {
    return Distance(NearestOnSegment(s, corner), corner) <= s.radius;
  });
}

// Moves a very wide band toward the page by the width it loses, so that its
// edge nearest the page centre stays where it was.
Stroke Narrowed(const Stroke& s) {
  const PagePoint centre{kPageWidth / 2, kPageHeight / 2};
  const PagePoint nearest = NearestOnSegment(s, centre);
  const long double distance = Distance(nearest, centre);
  const long double shift = s.radius - kWidestRadius;
  const long double ux = (centre.x - nearest.x) / distance;
  const long double uy = (centre.y - nearest.y) / distance;
  return {{s.from.x + shift * ux, s.from.y + shift * uy},
          {s.to.x + shift * ux, s.to.y + shift * uy},
          kWidestRadius};
}

// Liang-Barsky: cuts the segment to the rectangle from `low` to `high`;
// false when nothing of it lies inside.
bool ClipToRectangle(Stroke& s, PagePoint low, PagePoint high) {
  long double t0 = 0, t1 = 1;
  const long double dx = s.to.x - s.from.x, dy = s.to.y - s.from.y;
  const std::array<long double, 4> p{-dx, dx, -dy, dy};
  const std::array<long double, 4> q{s.from.x - low.x, high.x - s.from.x, s.from.y - low.y,
                                     high.y - s.from.y};
  for (std::size_t i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const long double t = q[i] / p[i];
    if (p[i] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  const PagePoint from = s.from;
  s.from = {from.x + t0 * dx, from.y + t0 * dy};
  s.to = {from.x + t1 * dx, from.y + t1 * dy};
  return true;
}

}  // namespace

PageStroke StrokeOnPage(const Stroke& stroke) {
  if (CoversPage(stroke)) return {PageStroke::Kind::kWholePage, stroke};
  Stroke s = stroke.radius > kWidestRadius ? Narrowed(stroke) : stroke;
  // Beyond the page by more than the radius, a band cannot reach it.
  const long double margin = s.radius + 1;
  if (!ClipToRectangle(s, {-margin, -margin}, {kPageWidth + margin, kPageHeight + margin})) {
    return {};
  }
  return {PageStroke::Kind::kSegment, s};
}

}  // namespace zelva::exports
