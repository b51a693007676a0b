#pragma once

#include <utility>

#include "surface/pixel_grid.h"

namespace zelva::testing {

// Where a wide line should pass a sample point (px, py): along the unit
// direction (ux, uy), its band side or its end cap `edge` from the point;
// `before` of its `length` lies before the point's foot when it runs beside.
struct EdgePlacement {
  double px, py;
  double ux, uy;
  double edge;
  double length;
  double before;
  bool beside;
};

// The segment so placed, each end rounded to a pixel by `point(x, y)`.
template <typename ToPoint>
std::pair<surface::RasterPoint, surface::RasterPoint> SegmentPassing(const EdgePlacement& at,
                                                                     ToPoint point) {
  if (at.beside) {
    const double footX = at.px - at.uy * at.edge;
    const double footY = at.py + at.ux * at.edge;
    return {point(footX - at.ux * at.before, footY - at.uy * at.before),
            point(footX + at.ux * (at.length - at.before), footY + at.uy * (at.length - at.before))};
  }
  // An end cap: the segment ends next to the point.
  const surface::RasterPoint end = point(at.px - at.ux * at.edge, at.py - at.uy * at.edge);
  return {end, point(static_cast<double>(end.x) - at.ux * at.length,
                     static_cast<double>(end.y) - at.uy * at.length)};
}

}  // namespace zelva::testing
