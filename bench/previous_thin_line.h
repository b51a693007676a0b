/*
 * Sets the pixels of a one-pixel line by stepping along its longer axis, after clipping those
 * steps to the grid. One exact division places the first step left, and a running remainder
 * carries the position from there. The start pixel is drawn and the end pixel is not, so a line of
 * no length sets nothing.
 */
#pragma once
// The thin line as it was drawn before the clip-once stepping: a remainder
// carried with a branch per step and every pixel tested against the grid.
// Kept only to be measured beside the current one.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "surface/pixel_grid.h"

namespace zelva::bench {

inline void PreviousThinLine(const surface::PixelGrid& grid, surface::RasterPoint from,
                             surface::RasterPoint to, std::uint32_t word) {
  __extension__ using Int128 = __int128;
  const std::int64_t dx = to.x - from.x;
  const std::int64_t dy = to.y - from.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t major0 = xMajor ? from.x : from.y;
  const std::int64_t minor0 = xMajor ? from.y : from.x;
  const std::int64_t majorDelta = xMajor ? dx : dy;
  const std::int64_t minorDelta = xMajor ? dy : dx;
  const std::int64_t steps = std::llabs(majorDelta);
  if (steps == 0) return;
  const std::int64_t limit = (xMajor ? grid.width : grid.height) - 1;
  std::int64_t first = 0;
  std::int64_t last = 0;
  // Step i lies at major0 + i or major0 - i, and these bounds keep that within 0 and limit.
  if (majorDelta > 0) {
    first = std::max<std::int64_t>(0, -major0);
    last = std::min<std::int64_t>(steps - 1, limit - major0);
  } else {
    first = std::max<std::int64_t>(0, major0 - limit);
    last = std::min<std::int64_t>(steps - 1, major0);
  }
  if (first > last) return;
  const std::int64_t denominator = 2 * steps;
  const std::int64_t increment = 2 * minorDelta;
  // Adding steps - 1 rounds to the nearest pixel, halves going down: from (0,0) to (4,2) the
  // numerators 3, 7, 11, 15 over 8 give offsets 0, 0, 1, 1.
  const Int128 numerator = Int128{increment} * first + (steps - 1);
  Int128 quotient = numerator / denominator;
  // Division truncates towards zero, so an inexact negative quotient is lowered to its floor,
  // which keeps the remainder from being negative.
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  std::int64_t offset = static_cast<std::int64_t>(quotient);
  std::int64_t remainder = static_cast<std::int64_t>(numerator - quotient * denominator);
  const std::int64_t minorLimit = xMajor ? grid.height : grid.width;
  const std::int64_t majorStride = xMajor ? 1 : grid.width;
  const std::int64_t minorStride = xMajor ? grid.width : 1;
  const std::int64_t direction = majorDelta > 0 ? 1 : -1;
  for (std::int64_t i = first; i <= last; ++i) {
    const std::int64_t minorAt = minor0 + offset;
    if (minorAt >= 0 && minorAt < minorLimit) {
      grid.words[(major0 + direction * i) * majorStride + minorAt * minorStride] = word;
    }
    // The increment is at most the denominator in size, so one correction per step is enough.
    remainder += increment;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    } else if (remainder < 0) {
      remainder += denominator;
      --offset;
    }
  }
}

}  // namespace zelva::bench
