#include "surface/line_raster.h"

#include <algorithm>
#include <cstdlib>

#include "surface/span_math.h"

namespace zelva {

namespace {

__extension__ using Int128 = __int128;

// A line seen along its major axis: the major coordinate moves by one per
// step, the minor one follows the exact line.
struct AxisLine {
  bool xMajor = true;
  std::int64_t major0 = 0;
  std::int64_t minor0 = 0;
  std::int64_t majorDelta = 0;
  std::int64_t minorDelta = 0;
};

AxisLine AlongMajorAxis(RasterPoint from, RasterPoint to) {
  const std::int64_t dx = to.x - from.x;
  const std::int64_t dy = to.y - from.y;
  if (std::llabs(dx) >= std::llabs(dy)) return {true, from.x, from.y, dx, dy};
  return {false, from.y, from.x, dy, dx};
}

// The steps i in 0..steps-1 whose major coordinate major0 + direction * i
// lies on the grid: within its width for a line along x, its height for one
// along y. Empty when first > last.
PixelSpan StepsOnGrid(const PixelGrid& grid, const AxisLine& line, std::int64_t steps) {
  const std::int64_t limit = (line.xMajor ? grid.width : grid.height) - 1;
  if (line.majorDelta > 0) {
    return {std::max<std::int64_t>(0, -line.major0),
            std::min<std::int64_t>(steps - 1, limit - line.major0)};
  }
  return {std::max<std::int64_t>(0, line.major0 - limit),
          std::min<std::int64_t>(steps - 1, line.major0)};
}

Int128 FloorDiv(Int128 numerator, Int128 denominator) {
  Int128 quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return quotient;
}

// The minor offset of the pixel at each step. At step i the exact offset is
// minorDelta * i / steps; the nearest pixel, the smaller one on a tie, is
//   floor((2 * minorDelta * i + steps - 1) / (2 * steps)).
// That rule depends only on the exact point, so a line and its reverse share
// every pixel but their end pixels. Quotient and remainder are carried from
// step to step; |2 * minorDelta| <= 2 * steps keeps each carry to one.
struct MinorWalk {
  std::int64_t offset = 0;
  std::int64_t remainder = 0;
  std::int64_t increment = 0;
  std::int64_t denominator = 1;

  static MinorWalk StartingAt(const AxisLine& line, std::int64_t steps, std::int64_t step) {
    const std::int64_t denominator = 2 * steps;
    const std::int64_t increment = 2 * line.minorDelta;
    const Int128 numerator = Int128{increment} * step + (steps - 1);
    const Int128 quotient = FloorDiv(numerator, denominator);
    return {static_cast<std::int64_t>(quotient),
            static_cast<std::int64_t>(numerator - quotient * denominator), increment, denominator};
  }

  void Advance() {
    remainder += increment;
    if (remainder >= denominator) {
      remainder -= denominator;
      ++offset;
    } else if (remainder < 0) {
      remainder += denominator;
      --offset;
    }
  }
};

// How the line's axes map onto the grid's words.
struct AxisLayout {
  std::int64_t minorLimit;  // the minor coordinates on the grid are 0..minorLimit-1
  std::int64_t majorStride;
  std::int64_t minorStride;
};

AxisLayout LayoutOf(const PixelGrid& grid, const AxisLine& line) {
  if (line.xMajor) return {grid.height, 1, grid.width};
  return {grid.width, grid.width, 1};
}

}  // namespace

void DrawThinLine(const PixelGrid& grid, RasterPoint from, RasterPoint to, std::uint32_t word) {
  const AxisLine line = AlongMajorAxis(from, to);
  const std::int64_t steps = std::llabs(line.majorDelta);
  if (steps == 0) return;
  const PixelSpan onGrid = StepsOnGrid(grid, line, steps);
  if (onGrid.Empty()) return;
  MinorWalk minor = MinorWalk::StartingAt(line, steps, onGrid.first);
  const AxisLayout layout = LayoutOf(grid, line);
  std::uint32_t* const words = grid.words;
  const std::int64_t direction = line.majorDelta > 0 ? 1 : -1;
  // The steps are on the grid along the major axis, so only the minor
  // coordinate needs clipping.
  for (std::int64_t i = onGrid.first; i <= onGrid.last; ++i) {
    const std::int64_t minorAt = line.minor0 + minor.offset;
    if (minorAt >= 0 && minorAt < layout.minorLimit) {
      const std::int64_t majorAt = line.major0 + direction * i;
      words[majorAt * layout.majorStride + minorAt * layout.minorStride] = word;
    }
    minor.Advance();
  }
}

namespace {

// The sample x positions of one row that lie in the band part of the
// capsule: projection onto the segment within it, distance from its line at
// most radius. Worked relative to `from` to keep the products small.
RealInterval BandChord(RasterPoint from, RasterPoint to, long double sampleY, long double radius) {
  const long double dx = static_cast<long double>(to.x - from.x);
  const long double dy = static_cast<long double>(to.y - from.y);
  const long double squaredLength = dx * dx + dy * dy;
  if (squaredLength == 0) return {};
  const long double relY = sampleY - static_cast<long double>(from.y);
  const RealInterval along = SolveLinear(dx, relY * dy, 0, squaredLength);
  const long double reach = radius * std::sqrt(squaredLength);
  const RealInterval across = SolveLinear(-dy, dx * relY, -reach, reach);
  const RealInterval relative = Intersect(along, across);
  if (relative.Empty()) return {};
  const long double originX = static_cast<long double>(from.x);
  return {relative.lo + originX, relative.hi + originX};
}

RealInterval CapsuleChord(RasterPoint from, RasterPoint to, long double sampleY,
                          long double radius) {
  const auto endCap = [&](RasterPoint centre) {
    return DiscChord(static_cast<long double>(centre.x),
                     sampleY - static_cast<long double>(centre.y), radius);
  };
  // The capsule is convex, so the hull of its three pieces' chords is its chord.
  return Hull(Hull(endCap(from), endCap(to)), BandChord(from, to, sampleY, radius));
}

}  // namespace

void DrawWideLine(const PixelGrid& grid, RasterPoint from, RasterPoint to, std::int64_t width,
                  std::uint32_t word) {
  const long double radius = static_cast<long double>(width) / 2;
  const long double offset = SampleOffset(width);
  const PixelSpan rows =
      RowsSampledIn(static_cast<long double>(std::min(from.y, to.y)) - radius,
                    static_cast<long double>(std::max(from.y, to.y)) + radius, offset, grid.height);
  for (std::int64_t y = rows.first; y <= rows.last; ++y) {
    const long double sampleY = static_cast<long double>(y) + offset;
    const PixelSpan columns =
        ColumnsSampledIn(CapsuleChord(from, to, sampleY, radius), offset, grid.width);
    if (!columns.Empty()) grid.FillSpan(y, columns.first, columns.last, word);
  }
}

namespace {

// Squared distance from `point` to the segment, in long double.
long double SquaredDistanceToSegment(long double px, long double py, RasterPoint from,
                                     RasterPoint to) {
  const long double dx = static_cast<long double>(to.x - from.x);
  const long double dy = static_cast<long double>(to.y - from.y);
  const long double relX = px - static_cast<long double>(from.x);
  const long double relY = py - static_cast<long double>(from.y);
  const long double squaredLength = dx * dx + dy * dy;
  long double along = squaredLength == 0 ? 0 : (relX * dx + relY * dy) / squaredLength;
  along = std::clamp(along, 0.0L, 1.0L);
  const long double offX = relX - along * dx;
  const long double offY = relY - along * dy;
  return offX * offX + offY * offY;
}

}  // namespace

bool WideLineCoversGrid(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                        std::int64_t width) {
  constexpr long double kMargin = 2.0L;
  const long double reach = static_cast<long double>(width) / 2 - kMargin;
  if (reach <= 0) return false;
  const long double low = SampleOffset(width);
  const long double right = static_cast<long double>(grid.width - 1) + low;
  const long double bottom = static_cast<long double>(grid.height - 1) + low;
  for (const long double x : {low, right}) {
    for (const long double y : {low, bottom}) {
      if (SquaredDistanceToSegment(x, y, from, to) > reach * reach) return false;
    }
  }
  return true;
}

}  // namespace zelva
