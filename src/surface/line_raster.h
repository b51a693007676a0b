#pragma once

#include <cstdint>

#include "surface/pixel_grid.h"

namespace zelva::surface {

// The one-pixel line from `from` towards `to`: one pixel per step along the
// major axis, the start pixel drawn and the end pixel not; on the minor axis
// the pixel nearest the exact line, the smaller coordinate on a tie.
void DrawThinLine(const PixelGrid& grid, RasterPoint from, RasterPoint to, std::uint32_t word);

// How many pixels DrawThinLine sets on the grid: its steps that land on it.
std::int64_t ThinLinePixelCount(const PixelGrid& grid, RasterPoint from, RasterPoint to);

// The pixels of a capsule: a band `width` wide centred on the segment, with a
// round cap of diameter `width` at each end (width >= 2).
void DrawWideLine(const PixelGrid& grid, RasterPoint from, RasterPoint to, std::int64_t width,
                  std::uint32_t word);

// Whether the capsule DrawWideLine draws surely covers every pixel of the
// grid: every corner sample point lies inside it by a margin that no
// rounding of the drawing can eat (the capsule is convex, so then every
// sample point does). False in doubt, which costs only time.
bool WideLineCoversGrid(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                        std::int64_t width);

// The same two computed in `Real`, long double (the x87's extended format) or
// exact::SoftExtended; the functions above use RasterReal. Both are built
// into every program so that one can be checked against the other.
template <typename Real>
void DrawWideLineIn(const PixelGrid& grid, RasterPoint from, RasterPoint to, std::int64_t width,
                    std::uint32_t word);
template <typename Real>
bool WideLineCoversGridIn(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                          std::int64_t width);

}  // namespace zelva::surface
