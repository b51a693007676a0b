#include "surface/line_raster.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

#include "surface/span_math.h"
#include "surface/wide_line_spans.h"

namespace zelva::surface {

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

// Quotients rounded down and up, for divisors of either sign.
Int128 FloorDiv(Int128 numerator, Int128 denominator) {
  Int128 quotient = numerator / denominator;
  if (numerator % denominator != 0 && (numerator < 0) != (denominator < 0)) --quotient;
  return quotient;
}

Int128 CeilDiv(Int128 numerator, Int128 denominator) {
  return -FloorDiv(-numerator, denominator);
}

struct MinorStart {
  std::int64_t offset;
  std::int64_t remainder;
};

// The minor offset of the pixel at each step. At step i the exact offset is
// minorDelta * i / steps; the nearest pixel, the smaller one on a tie, is
//   floor((increment * i + bias) / denominator),
// increment = 2 * minorDelta, bias = steps - 1, denominator = 2 * steps.
// That rule depends only on the exact point, so a line and its reverse share
// every pixel but their end pixels.
struct MinorRule {
  std::int64_t increment;
  std::int64_t bias;
  std::int64_t denominator;

  static MinorRule Of(const AxisLine& line, std::int64_t steps) {
    return {2 * line.minorDelta, steps - 1, 2 * steps};
  }

  // The offset at `step` and the remainder of its division.
  MinorStart StartAt(std::int64_t step) const {
    if (step == 0) return {0, bias};  // 0 <= bias < denominator
    const Int128 numerator = Int128{increment} * step + bias;
    const Int128 offset = FloorDiv(numerator, denominator);
    return {static_cast<std::int64_t>(offset),
            static_cast<std::int64_t>(numerator - offset * denominator)};
  }

  // The steps whose offset lies in low..high: the offset is monotonic in the
  // step, so they are one run, found by solving the rule's inequalities.
  PixelSpan StepsWithOffsetIn(std::int64_t low, std::int64_t high, PixelSpan steps) const {
    if (increment == 0) {
      const std::int64_t offset = static_cast<std::int64_t>(FloorDiv(bias, denominator));
      return offset >= low && offset <= high ? steps : PixelSpan{};
    }
    // offset >= low  <=>  increment * i >= low * denominator - bias;
    // offset <= high <=>  increment * i <= (high + 1) * denominator - 1 - bias.
    const Int128 atLeast = Int128{low} * denominator - bias;
    const Int128 atMost = Int128{high + 1} * denominator - 1 - bias;
    Int128 first = 0;
    Int128 last = 0;
    if (increment > 0) {
      first = CeilDiv(atLeast, increment);
      last = FloorDiv(atMost, increment);
    } else {
      first = CeilDiv(atMost, increment);
      last = FloorDiv(atLeast, increment);
    }
    return {static_cast<std::int64_t>(std::max<Int128>(first, steps.first)),
            static_cast<std::int64_t>(std::min<Int128>(last, steps.last))};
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

// A thin line cut to the grid once: the steps whose pixel lies on it, which
// are one run since the line is straight.
struct ClippedThinLine {
  AxisLine line;
  MinorRule rule;
  PixelSpan steps;

  static ClippedThinLine Of(const PixelGrid& grid, RasterPoint from, RasterPoint to) {
    const AxisLine line = AlongMajorAxis(from, to);
    const std::int64_t steps = std::llabs(line.majorDelta);
    if (steps == 0) return {line, {0, 0, 1}, {}};
    const MinorRule rule = MinorRule::Of(line, steps);
    PixelSpan onGrid = StepsOnGrid(grid, line, steps);
    if (onGrid.Empty()) return {line, rule, {}};
    // The offsets run from 0 to minorDelta; most lines stay on the grid
    // across their whole minor extent and need no division here.
    const std::int64_t minorLimit = LayoutOf(grid, line).minorLimit;
    const std::int64_t lowest = line.minor0 + std::min<std::int64_t>(0, line.minorDelta);
    const std::int64_t highest = line.minor0 + std::max<std::int64_t>(0, line.minorDelta);
    if (lowest < 0 || highest >= minorLimit) {
      onGrid = rule.StepsWithOffsetIn(-line.minor0, minorLimit - 1 - line.minor0, onGrid);
    }
    return {line, rule, onGrid};
  }
};

}  // namespace

namespace {

// Where a clipped line's first pixel lies and how the offset moves: the
// offset at the first step, its remainder in 0..denominator-1, and per step
// the increment's quotient (-1, 0 or 1, as |increment| <= denominator) and
// what it adds to the remainder.
struct ThinLineWalk {
  std::uint32_t* first;
  std::int64_t count;
  std::int64_t majorStep;  // in words
  std::int64_t minorStride;
  std::int64_t quotient;
  std::int64_t carryIn;
  std::int64_t remainder;
  std::int64_t denominator;
  std::int64_t firstMinor;  // the first pixel's minor coordinate
  // For a line along rows, the grid's row starts when it keeps them.
  const std::int64_t* rowStarts;

  static ThinLineWalk Of(const PixelGrid& grid, const ClippedThinLine& clipped) {
    const AxisLine& line = clipped.line;
    const MinorRule& rule = clipped.rule;
    const AxisLayout layout = LayoutOf(grid, line);
    const std::int64_t direction = line.majorDelta > 0 ? 1 : -1;
    const MinorStart start = rule.StartAt(clipped.steps.first);
    const std::int64_t quotient = rule.increment < 0 ? -1 : rule.increment == rule.denominator;
    const std::int64_t majorAt = line.major0 + direction * clipped.steps.first;
    const std::int64_t minorAt = line.minor0 + start.offset;
    return {grid.words + majorAt * layout.majorStride + minorAt * layout.minorStride,
            clipped.steps.last - clipped.steps.first + 1,
            direction * layout.majorStride,
            layout.minorStride,
            quotient,
            rule.increment - quotient * rule.denominator,
            start.remainder,
            rule.denominator,
            minorAt,
            line.xMajor ? grid.rowStarts : nullptr};
  }
};

// The offset as 32.32 fixed point, each rounding taken upwards by less than
// two units of 2^-32: after n steps it is less than 2 (n + 1) * 2^-32 above
// the exact offset, and the exact offset's fraction is a multiple of
// 1 / denominator below 1, so while 2 (n + 1) * denominator <= 2^32 the
// whole part is the exact pixel. Each step is then one addition, with no
// carry to test.
bool FixedPointIsExact(const ThinLineWalk& walk) {
  constexpr std::int64_t kOne = std::int64_t{1} << 32;
  return walk.count < (std::int64_t{1} << 30) && walk.denominator <= kOne / 2 &&
         2 * (walk.count + 1) * walk.denominator <= kOne;
}

// numerator * 2^32 / denominator for 0 <= numerator < denominator <= 2^31,
// rounded up by less than two: worked in doubles, as a division of 64-bit
// integers costs several times a line's other arithmetic. The product is
// within 2^-20 of the exact quotient; adding one and a half and truncating
// lands between half a unit and two above it.
class FixedPointScale {
 public:
  explicit FixedPointScale(std::int64_t denominator)
      : perNumerator_(denominator < kListed ? kScales[static_cast<std::size_t>(denominator)]
                                            : 4294967296.0 / static_cast<double>(denominator)) {}

  std::int64_t ScaledUp(std::int64_t numerator) const {
    return static_cast<std::int64_t>(static_cast<double>(numerator) * perNumerator_ + 0.5) + 1;
  }

 private:
  // The quotients of the shorter lines' denominators, worked out while
  // compiling: the same correctly rounded doubles the division gives, with
  // a load in place of the division's latency, which a line's first stores
  // wait on.
  static constexpr std::int64_t kListed = 1024;
  static constexpr std::array<double, kListed> kScales = [] {
    std::array<double, kListed> scales{};
    for (std::int64_t denominator = 1; denominator < kListed; ++denominator) {
      scales[static_cast<std::size_t>(denominator)] =
          4294967296.0 / static_cast<double>(denominator);
    }
    return scales;
  }();

  double perNumerator_;
};

// The fixed-point walk as its pixel addresses: pixel n of the walk lies at
// first + n * majorStep + ((position + n * step) >> 32) * minorStride, with
// majorStep > 0.
struct FixedPointWalk {
  std::uint32_t* first;
  std::int64_t count;
  std::int64_t majorStep;
  std::int64_t minorStride;
  std::int64_t position;
  std::int64_t step;
  std::int64_t firstMinor;
  const std::int64_t* rowStarts;

  // The walk's pixels taken from whichever end makes the major step
  // positive. Walked backwards, each position is the same sum of the same
  // integers, less the whole pixels moved into `first`, so every pixel is
  // the same. (Chosen by selection rather than by branching, as a line's
  // direction is as good as random in a drawing.)
  static FixedPointWalk ForwardOf(const ThinLineWalk& walk) {
    constexpr std::int64_t kOne = std::int64_t{1} << 32;
    const FixedPointScale scale(walk.denominator);
    const std::int64_t position = scale.ScaledUp(walk.remainder);
    const std::int64_t step = walk.quotient * kOne + scale.ScaledUp(walk.carryIn);
    const bool backward = walk.majorStep < 0;
    const std::int64_t lastPosition = position + (walk.count - 1) * step;
    const std::int64_t lastOffset = backward ? lastPosition >> 32 : 0;
    const std::int64_t moved =
        backward ? (walk.count - 1) * walk.majorStep + lastOffset * walk.minorStride : 0;
    return {walk.first + moved,
            walk.count,
            backward ? -walk.majorStep : walk.majorStep,
            walk.minorStride,
            backward ? lastPosition - lastOffset * kOne : position,
            backward ? -step : step,
            walk.firstMinor + lastOffset,
            walk.rowStarts};
  }
};

void StepOneByOne(const FixedPointWalk& walk, std::uint32_t word) {
  std::int64_t position = walk.position;
  std::uint32_t* major = walk.first;
  for (std::int64_t n = walk.count - 1; n > 0; --n) {
    major[(position >> 32) * walk.minorStride] = word;
    position += walk.step;
    major += walk.majorStep;
  }
  major[(position >> 32) * walk.minorStride] = word;
}

// The pixels are set kGroup at a time, each address worked out from the
// group's start alone, so that the stores of a group issue back to back
// instead of each waiting on the one before; a single loop step then
// covers kGroup pixels. The last group ends on the last pixel and may set
// again some pixels of the group before it, to the same word, so no walk
// needs a loop for its remainder.
constexpr std::int64_t kGroup = 8;
using GroupSteps = std::make_integer_sequence<std::int64_t, kGroup>;

// Along a row (major step 1): pixel k of a group lies k words on, on the
// row its position gives.
template <std::int64_t... k>
[[gnu::always_inline]] inline void SetRowGroup(std::uint32_t* start, std::int64_t position,
                                               const FixedPointWalk& walk, std::uint32_t word,
                                               std::integer_sequence<std::int64_t, k...>) {
  ((start[k + ((position + k * walk.step) >> 32) * walk.minorStride] = word), ...);
}

[[gnu::always_inline]] inline void StepAlongRows(const FixedPointWalk& walk, std::uint32_t word) {
  std::uint32_t* const lastGroup = walk.first + (walk.count - kGroup);
  std::uint32_t* start = walk.first;
  std::int64_t position = walk.position;
  for (; start < lastGroup; start += kGroup) {
    SetRowGroup(start, position, walk, word, GroupSteps{});
    position += kGroup * walk.step;
  }
  SetRowGroup(lastGroup, position + (lastGroup - start) * walk.step, walk, word, GroupSteps{});
}

// Along rows on a grid that keeps its row starts: the row's start is loaded
// instead of multiplied out, which frees the one multiplier a step would
// otherwise wait for. Pixel n lies at column + n + rows[offset], where
// column is the first pixel's column on row 0 and rows the first pixel's
// row start.
template <std::int64_t... k>
[[gnu::always_inline]] inline void SetListedRowGroup(std::uint32_t* column,
                                                     const std::int64_t* rows,
                                                     std::int64_t position, std::int64_t step,
                                                     std::uint32_t word,
                                                     std::integer_sequence<std::int64_t, k...>) {
  ((column[k + rows[((position + k * step) >> 32)]] = word), ...);
}

[[gnu::always_inline]] inline void StepAlongListedRows(const FixedPointWalk& walk,
                                                       std::uint32_t word) {
  const std::int64_t* const rows = walk.rowStarts + walk.firstMinor;
  std::uint32_t* const column = walk.first - rows[0];
  std::int64_t position = walk.position;
  std::int64_t n = 0;
  const std::int64_t lastStart = walk.count - kGroup;
  for (; n < lastStart; n += kGroup) {
    SetListedRowGroup(column + n, rows, position, walk.step, word, GroupSteps{});
    position += kGroup * walk.step;
  }
  SetListedRowGroup(column + lastStart, rows, position + (lastStart - n) * walk.step, walk.step,
                    word, GroupSteps{});
}

// Across rows with a minor stride of one word: the major step, a whole
// number of words, is added to the position's whole part, which then is
// the pixel's word offset from `first` and costs no multiplication.
template <std::int64_t... k>
[[gnu::always_inline]] inline void SetFoldedGroup(std::uint32_t* first, std::int64_t position,
                                                  std::int64_t step, std::uint32_t word,
                                                  std::integer_sequence<std::int64_t, k...>) {
  ((first[(position + k * step) >> 32] = word), ...);
}

[[gnu::always_inline]] inline void StepFolded(const FixedPointWalk& walk, std::uint32_t word) {
  const std::int64_t step = walk.step + walk.majorStep * (std::int64_t{1} << 32);
  const std::int64_t lastStart = walk.count - kGroup;
  std::int64_t position = walk.position;
  std::int64_t n = 0;
  for (; n < lastStart; n += kGroup) {
    SetFoldedGroup(walk.first, position, step, word, GroupSteps{});
    position += kGroup * step;
  }
  SetFoldedGroup(walk.first, position + (lastStart - n) * step, step, word, GroupSteps{});
}

// The folded position's whole part reaches count * majorStep plus the
// offset, which must stay clear of the 64-bit position's sign. (Tested by a
// product of factors below 2^30 rather than by a quotient: a division would
// cost more than a short line's stores.)
bool FoldFits(const FixedPointWalk& walk) {
  constexpr std::int64_t kOffsetLimit = std::int64_t{1} << 30;
  return walk.majorStep < kOffsetLimit && walk.count < kOffsetLimit &&
         walk.majorStep * walk.count < kOffsetLimit;
}

[[gnu::always_inline]] inline void StepFixedPoint(const ThinLineWalk& thinWalk,
                                                  std::uint32_t word) {
  const FixedPointWalk forward = FixedPointWalk::ForwardOf(thinWalk);
  if (forward.count < kGroup) {
    StepOneByOne(forward, word);
  } else if (forward.minorStride == 1 && FoldFits(forward)) {
    StepFolded(forward, word);
  } else if (forward.rowStarts != nullptr) {
    StepAlongListedRows(forward, word);
  } else if (forward.majorStep == 1) {
    StepAlongRows(forward, word);
  } else {
    StepOneByOne(forward, word);
  }
}

// The general walk: the remainder carried exactly, the carry taken without
// a branch.
void StepCarryingRemainder(const ThinLineWalk& walk, std::uint32_t word) {
  std::int64_t remainder = walk.remainder;
  std::uint32_t* pixel = walk.first;
  const std::int64_t stride = walk.majorStep + walk.quotient * walk.minorStride;
  for (std::int64_t n = walk.count - 1; n > 0; --n) {
    *pixel = word;
    remainder += walk.carryIn;
    const std::int64_t carry = remainder >= walk.denominator ? 1 : 0;
    remainder -= carry * walk.denominator;
    pixel += stride + carry * walk.minorStride;
  }
  *pixel = word;
}

}  // namespace

namespace {

bool OnGrid(const PixelGrid& grid, RasterPoint point) {
  return point.x >= 0 && point.x < grid.width && point.y >= 0 && point.y < grid.height;
}

// A line with both ends on the grid needs no clipping: its walk starts at
// step 0, where the offset is 0 and the remainder the bias. On a grid of
// sides below 2^15 it has fewer than 2^15 steps, so with steps + 1 <= 2^15
// and a denominator of 2 steps, 2 (count + 1) denominator <= 2^32 and the
// fixed-point walk is exact. Most lines of a drawing are like this, and the
// clip's arithmetic is a large share of a short line's time.
constexpr std::int64_t kUnclippedSideLimit = std::int64_t{1} << 15;

bool NeedsNoClip(const PixelGrid& grid, RasterPoint from, RasterPoint to) {
  return grid.width < kUnclippedSideLimit && grid.height < kUnclippedSideLimit &&
         OnGrid(grid, from) && OnGrid(grid, to);
}

void DrawUnclippedThinLine(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                           std::uint32_t word) {
  const AxisLine line = AlongMajorAxis(from, to);
  const std::int64_t steps = std::llabs(line.majorDelta);
  if (steps == 0) return;
  const MinorRule rule = MinorRule::Of(line, steps);
  const AxisLayout layout = LayoutOf(grid, line);
  const std::int64_t quotient = rule.increment < 0 ? -1 : rule.increment == rule.denominator;
  const ThinLineWalk walk{grid.words + from.y * grid.width + from.x,
                          steps,
                          (line.majorDelta > 0 ? 1 : -1) * layout.majorStride,
                          layout.minorStride,
                          quotient,
                          rule.increment - quotient * rule.denominator,
                          rule.bias,
                          rule.denominator,
                          line.minor0,
                          line.xMajor ? grid.rowStarts : nullptr};
  StepFixedPoint(walk, word);
}

}  // namespace

namespace {

// Kept out of line so that the clip's registers and stack are set up only
// for the lines that need it, not on the way to every unclipped one.
[[gnu::noinline]] void DrawClippedThinLine(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                                           std::uint32_t word) {
  const ClippedThinLine clipped = ClippedThinLine::Of(grid, from, to);
  if (clipped.steps.Empty()) return;
  const ThinLineWalk walk = ThinLineWalk::Of(grid, clipped);
  if (FixedPointIsExact(walk)) {
    StepFixedPoint(walk, word);
  } else {
    StepCarryingRemainder(walk, word);
  }
}

}  // namespace

void DrawThinLine(const PixelGrid& grid, RasterPoint from, RasterPoint to, std::uint32_t word) {
  if (NeedsNoClip(grid, from, to)) {
    DrawUnclippedThinLine(grid, from, to, word);
  } else {
    DrawClippedThinLine(grid, from, to, word);
  }
}

std::int64_t ThinLinePixelCount(const PixelGrid& grid, RasterPoint from, RasterPoint to) {
  const PixelSpan steps = ClippedThinLine::Of(grid, from, to).steps;
  return steps.Empty() ? 0 : steps.last - steps.first + 1;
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
  if (WideLineSpansAreExact(grid, from, to, width)) {
    DrawWideLineSpans(grid, from, to, width, word);
  } else {
    DrawWideLineIn<RasterReal>(grid, from, to, width, word);
  }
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
  // Corners within width / 2 - 2 of the segment put the whole grid inside a
  // band width - 4 wide, which must then be at least as wide as the grid's
  // shorter side less one: no narrower pen passes the test below, however
  // its distances are rounded, so none need be worked out.
  if (width <= std::min(grid.width, grid.height)) return false;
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

}  // namespace zelva::surface
