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

// A capsule and the measures that all its rows share, worked relative to
// `from` to keep the products small.
template <typename Real>
struct Capsule {
  RasterPoint from;
  RasterPoint to;
  Real squaredRadius;
  Real dx;
  Real dy;
  Real squaredLength;
  Real reach;  // radius times the segment's length

  static Capsule Of(RasterPoint from, RasterPoint to, Real radius) {
    const Real dx(to.x - from.x);
    const Real dy(to.y - from.y);
    const Real squaredLength = dx * dx + dy * dy;
    return {from, to, radius * radius, dx, dy, squaredLength, radius * Sqrt(squaredLength)};
  }

  // The sample x positions of one row that lie in the band part: projection
  // onto the segment within it, distance from its line at most radius.
  RealInterval<Real> BandChord(Real sampleY) const {
    if (squaredLength == Real(0.0)) return {};
    const Real relY = sampleY - Real(from.y);
    const RealInterval<Real> along = SolveLinear(dx, relY * dy, Real(0.0), squaredLength);
    const RealInterval<Real> across = SolveLinear(-dy, dx * relY, -reach, reach);
    const RealInterval<Real> relative = Intersect(along, across);
    if (relative.Empty()) return {};
    const Real originX(from.x);
    return {relative.lo + originX, relative.hi + originX};
  }

  RealInterval<Real> EndCapChord(RasterPoint centre, Real sampleY) const {
    return DiscChord(Real(centre.x), sampleY - Real(centre.y), squaredRadius);
  }

  // The capsule is convex, so the hull of its three pieces' chords is its chord.
  RealInterval<Real> Chord(Real sampleY) const {
    return Hull(Hull(EndCapChord(from, sampleY), EndCapChord(to, sampleY)), BandChord(sampleY));
  }
};

}  // namespace

template <typename Real>
void DrawWideLineIn(const PixelGrid& grid, RasterPoint from, RasterPoint to, std::int64_t width,
                    std::uint32_t word) {
  const Real radius = Real(width) / Real(2.0);
  const Real offset = SampleOffset<Real>(width);
  const Capsule<Real> capsule = Capsule<Real>::Of(from, to, radius);
  const PixelSpan rows = RowsSampledIn(Real(std::min(from.y, to.y)) - radius,
                                       Real(std::max(from.y, to.y)) + radius, offset, grid.height);
  for (std::int64_t y = rows.first; y <= rows.last; ++y) {
    const PixelSpan columns = ColumnsSampledIn(capsule.Chord(Real(y) + offset), offset, grid.width);
    if (!columns.Empty()) grid.FillSpan(y, columns.first, columns.last, word);
  }
}

void DrawWideLine(const PixelGrid& grid, RasterPoint from, RasterPoint to, std::int64_t width,
                  std::uint32_t word) {
  DrawWideLineIn<RasterReal>(grid, from, to, width, word);
}

namespace {

// Squared distance from the point (px, py) to the segment.
template <typename Real>
Real SquaredDistanceToSegment(Real px, Real py, RasterPoint from, RasterPoint to) {
  const Real dx(to.x - from.x);
  const Real dy(to.y - from.y);
  const Real relX = px - Real(from.x);
  const Real relY = py - Real(from.y);
  const Real squaredLength = dx * dx + dy * dy;
  Real along = squaredLength == Real(0.0) ? Real(0.0) : (relX * dx + relY * dy) / squaredLength;
  along = std::clamp(along, Real(0.0), Real(1.0));
  const Real offX = relX - along * dx;
  const Real offY = relY - along * dy;
  return offX * offX + offY * offY;
}

}  // namespace

template <typename Real>
bool WideLineCoversGridIn(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                          std::int64_t width) {
  const Real margin(2.0);
  const Real reach = Real(width) / Real(2.0) - margin;
  if (reach <= Real(0.0)) return false;
  const Real low = SampleOffset<Real>(width);
  const Real right = Real(grid.width - 1) + low;
  const Real bottom = Real(grid.height - 1) + low;
  for (const Real& x : {low, right}) {
    for (const Real& y : {low, bottom}) {
      if (SquaredDistanceToSegment(x, y, from, to) > reach * reach) return false;
    }
  }
  return true;
}

bool WideLineCoversGrid(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                        std::int64_t width) {
  return WideLineCoversGridIn<RasterReal>(grid, from, to, width);
}

template void DrawWideLineIn<long double>(const PixelGrid&, RasterPoint, RasterPoint, std::int64_t,
                                          std::uint32_t);
template void DrawWideLineIn<exact::SoftExtended>(const PixelGrid&, RasterPoint, RasterPoint,
                                                  std::int64_t, std::uint32_t);
template bool WideLineCoversGridIn<long double>(const PixelGrid&, RasterPoint, RasterPoint,
                                                std::int64_t);
template bool WideLineCoversGridIn<exact::SoftExtended>(const PixelGrid&, RasterPoint, RasterPoint,
                                                        std::int64_t);

}  // namespace zelva
