#pragma once

#include <cstdint>

#include "surface/pixel_grid.h"

namespace zelva::surface {

// Wide lines of the sizes drawings use, drawn from spans worked out in
// integers, one division-free step per row: the same pixels as
// DrawWideLineIn<RasterReal> wherever WideLineSpansAreExact says so.
//
// The capsule's pieces are two discs and a band. In doubled coordinates
// (u, v) of a sample point relative to `from`, with d = to - from and
// L^2 = |d|^2, they are
//   disc at from:  u^2 + v^2 <= width^2
//   disc at to:    (u - 2dx)^2 + (v - 2dy)^2 <= width^2
//   band:          0 <= dx u + dy v <= 2 L^2  and  |dx v - dy u| <= width L,
// all integer conditions but the last, which holds exactly when
// |dx v - dy u| <= floor(sqrt(width^2 L^2)). Each bound of a row is then a
// quotient rounded up or down, and each piece's row a run of columns.
//
// Why the extended-precision path draws the same pixels: a sample point
// that is not exactly on a piece's edge lies at least 1 / (2 |dx|) from a
// band end, 1 / (4 width + 2) from a disc's edge and
// 1 / (2 |dy| (2 width L + 1)) from a band side, while that path's rounding
// moves each bound by no more than a few units of 2^-64 times the
// magnitudes involved. Within the limits below (coordinates within 2^14,
// widths up to 2^10) the first two margins are over 2^30 times the
// rounding, the third over 2^3 times, and a point exactly on an edge is
// computed exactly there (the squares, differences and quotients involved
// are then all representable). Lines outside the limits take that path.
bool WideLineSpansAreExact(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                           std::int64_t width);

void DrawWideLineSpans(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                       std::int64_t width, std::uint32_t word);

}  // namespace zelva::surface
