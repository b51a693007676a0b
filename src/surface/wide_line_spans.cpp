#include "surface/wide_line_spans.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "surface/span_math.h"

namespace zelva::surface {

namespace {

constexpr std::int64_t kCoordinateLimit = std::int64_t{1} << 14;
constexpr std::int64_t kWidthLimit = std::int64_t{1} << 10;

// Beyond every column of the grid on either side.
constexpr std::int64_t kFarLeft = -(std::int64_t{1} << 40);
constexpr std::int64_t kFarRight = std::int64_t{1} << 40;

// Divisor > 0.
std::int64_t FloorDiv(std::int64_t numerator, std::int64_t divisor) {
  const std::int64_t quotient = numerator / divisor;
  return numerator % divisor != 0 && numerator < 0 ? quotient - 1 : quotient;
}

// floor(sqrt(n)) for 0 <= n < 2^62.
std::int64_t FloorSqrt(std::int64_t n) {
  auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(n)));
  while (root * root > n) --root;
  while ((root + 1) * (root + 1) <= n) ++root;
  return root;
}

// floor(value) for a value given as 32.32 fixed point, stepping by a fixed
// amount: each rounding is taken upwards by less than two units of 2^-32,
// so after k steps it is less than 2 (k + 1) * 2^-32 above the exact
// quotient, whose fraction is a multiple of 1 / divisor below 1: the whole
// part is exact while 2 (k + 1) * divisor <= 2^32. Within the limits
// divisors are at most 2^16 and rows 2^14, and the middle rows' quotients,
// columns of the band, stay within 2^15.
class FixedPointWalk {
 public:
  FixedPointWalk(std::int64_t position, std::int64_t step) : position_(position), step_(step) {}

  std::int64_t Value() const { return position_ >> 32; }
  void Advance() { position_ += step_; }
  void AdvanceBy(std::int64_t steps) { position_ += steps * step_; }

  // The walk whose values are the negated ones, -floor(p) being
  // floor(1 - 2^-32 - p) for every multiple p of 2^-32.
  FixedPointWalk Negated() const {
    return {(std::int64_t{1} << 32) - 1 - position_, -step_};
  }

 private:
  std::int64_t position_;
  std::int64_t step_;
};

// floor((start + k * step) / divisor) for k = 0, 1, 2, ..., divisor > 0:
// the quotient and remainder carried from row to row, the carry taken
// without a branch.
class FloorWalk {
 public:
  FloorWalk(std::int64_t start, std::int64_t step, std::int64_t divisor)
      : quotient_(FloorDiv(start, divisor)),
        remainder_(start - quotient_ * divisor),
        quotientStep_(FloorDiv(step, divisor)),
        remainderStep_(step - quotientStep_ * divisor),
        divisor_(divisor) {}

  std::int64_t Value() const { return quotient_; }

  void Advance() {
    remainder_ += remainderStep_;
    const std::int64_t carry = remainder_ >= divisor_ ? 1 : 0;
    remainder_ -= carry * divisor_;
    quotient_ += quotientStep_ + carry;
  }

  // `rows` steps at once, rows >= 0.
  void AdvanceBy(std::int64_t rows) {
    remainder_ += rows * remainderStep_;
    const std::int64_t carry = remainder_ / divisor_;
    remainder_ -= carry * divisor_;
    quotient_ += rows * quotientStep_ + carry;
  }

  // The same walk as fixed point from here on, its fractions scaled by one
  // double reciprocal: remainder * 2^32 / divisor lies within 2^-20 of the
  // product, which adding one and a half and truncating turns into a value
  // between half a unit and two above it.
  FixedPointWalk AsFixedPoint() const {
    const double scale = 4294967296.0 / static_cast<double>(divisor_);
    const auto scaled = [scale](std::int64_t whole, std::int64_t fraction) {
      return whole * (std::int64_t{1} << 32) +
             static_cast<std::int64_t>(static_cast<double>(fraction) * scale + 0.5) + 1;
    };
    return {scaled(quotient_, remainder_), scaled(quotientStep_, remainderStep_)};
  }

 private:
  std::int64_t quotient_;
  std::int64_t remainder_;
  std::int64_t quotientStep_;
  std::int64_t remainderStep_;
  std::int64_t divisor_;
};

// ceil((start + k * step) / divisor), as -floor(-(start + k * step) / divisor).
class CeilWalk {
 public:
  CeilWalk(std::int64_t start, std::int64_t step, std::int64_t divisor)
      : floor_(-start, -step, divisor) {}

  std::int64_t Value() const { return -floor_.Value(); }
  void Advance() { floor_.Advance(); }
  void AdvanceBy(std::int64_t rows) { floor_.AdvanceBy(rows); }
  const FloorWalk& Negated() const { return floor_; }

 private:
  FloorWalk floor_;
};

// The columns x with lo <= a * x <= hi for integers a, lo, hi, row by row as
// lo and hi both move by `step`: for a = 0 every column or none.
class LinearRows {
 public:
  LinearRows(std::int64_t a, std::int64_t lo, std::int64_t hi, std::int64_t step)
      : flat_(a == 0),
        lo_(lo),
        hi_(hi),
        step_(step),
        first_(a > 0 ? lo : -hi, a > 0 ? step : -step, a == 0 ? 1 : std::llabs(a)),
        last_(a > 0 ? hi : -lo, a > 0 ? step : -step, a == 0 ? 1 : std::llabs(a)) {}

  PixelSpan Row() const {
    if (!flat_) return {first_.Value(), last_.Value()};
    return lo_ <= 0 && hi_ >= 0 ? PixelSpan{kFarLeft, kFarRight} : PixelSpan{};
  }

  void Advance() {
    first_.Advance();
    last_.Advance();
    lo_ += step_;
    hi_ += step_;
  }

  void AdvanceBy(std::int64_t rows) {
    first_.AdvanceBy(rows);
    last_.AdvanceBy(rows);
    lo_ += rows * step_;
    hi_ += rows * step_;
  }

  const CeilWalk& First() const { return first_; }
  const FloorWalk& Last() const { return last_; }

 private:
  bool flat_;
  std::int64_t lo_;
  std::int64_t hi_;
  std::int64_t step_;
  CeilWalk first_;
  FloorWalk last_;
};

PixelSpan Common(PixelSpan a, PixelSpan b) {
  return {std::max(a.first, b.first), std::min(a.last, b.last)};
}

PixelSpan Joined(PixelSpan a, PixelSpan b) {
  if (a.Empty()) return b;
  if (b.Empty()) return a;
  return {std::min(a.first, b.first), std::max(a.last, b.last)};
}

// floor(sqrt(width^2 - v^2)) for a row's doubled offset v, |v| <= width,
// the last one kept: the rows next to both ends of a thin pen's line all
// ask for the same one.
class DiscReaches {
 public:
  explicit DiscReaches(std::int64_t squaredWidth) : squaredWidth_(squaredWidth) {}

  std::int64_t At(std::int64_t v) {
    const std::int64_t rest = squaredWidth_ - v * v;
    if (rest != rest_) {
      rest_ = rest;
      reach_ = FloorSqrt(rest);
    }
    return reach_;
  }

 private:
  std::int64_t squaredWidth_;
  std::int64_t rest_ = -1;
  std::int64_t reach_ = 0;
};

// A disc centred on a pixel, row by row: the columns x with
// |2x + h - 2cx| <= reach, reach that of the row's offset.
PixelSpan DiscRow(std::int64_t twiceCentreX, std::int64_t h, std::int64_t reach) {
  // 2x + h - 2cx in -reach..reach; halves rounded by arithmetic shifts.
  return {(twiceCentreX - reach - h + 1) >> 1, (twiceCentreX + reach - h) >> 1};
}

// Sets words[0..count-1], count >= 1. Runs of up to eight words, the usual
// ones for the pens drawings use, are stored without a loop: four stores
// cover any run of one to four, two such groups any run up to eight.
void FillRun(std::uint32_t* words, std::int64_t count, std::uint32_t word) {
  const auto upToFour = [word](std::uint32_t* at, std::int64_t n) {
    at[0] = word;
    at[(n - 1) >> 1] = word;
    at[n >> 1] = word;
    at[n - 1] = word;
  };
  if (count <= 4) {
    upToFour(words, count);
  } else if (count <= 8) {
    upToFour(words, 4);
    upToFour(words + count - 4, 4);
  } else {
    std::fill(words, words + count, word);
  }
}

// Sets words[0..count-1], count >= 2, in as few stores as the run allows:
// a store takes a cycle whatever its size, and a steep line's rows are
// runs of two to four words, two overlapping stores of two words each.
void FillRunOfTwoOrMore(std::uint32_t* words, std::int64_t count, std::uint32_t word) {
  const std::uint32_t four[4] = {word, word, word, word};
  if (count <= 4) {
    std::memcpy(words, four, 2 * sizeof word);
    std::memcpy(words + count - 2, four, 2 * sizeof word);
  } else if (count <= 8) {
    std::memcpy(words, four, sizeof four);
    std::memcpy(words + count - 4, four, sizeof four);
  } else {
    std::fill(words, words + count, word);
  }
}

// Sets the grid's columns first..last of row y, cut to the grid; y is on it.
void FillRow(const PixelGrid& grid, std::int64_t y, PixelSpan span, std::uint32_t word) {
  const std::int64_t first = std::max<std::int64_t>(span.first, 0);
  const std::int64_t last = std::min<std::int64_t>(span.last, grid.width - 1);
  if (first <= last) FillRun(grid.words + y * grid.width + first, last - first + 1, word);
}

// A capsule seen from its upper end in doubled coordinates: at row y a
// column x has u = 2x + c and v = 2y + h - 2 from.y.
struct DoubledCapsule {
  RasterPoint from;
  RasterPoint to;
  std::int64_t h;  // twice the sample offset
  std::int64_t dx;
  std::int64_t dy;
  std::int64_t squaredLength;
  std::int64_t width;
  std::int64_t squaredWidth;
  std::int64_t side;  // floor(sqrt(width^2 L^2))
  std::int64_t c;

  static DoubledCapsule Of(RasterPoint from, RasterPoint to, std::int64_t width) {
    if (to.y < from.y) std::swap(from, to);  // the same capsule both ways round
    const std::int64_t h = width % 2 == 0 ? 1 : 0;
    const std::int64_t dx = to.x - from.x;
    const std::int64_t dy = to.y - from.y;
    const std::int64_t squaredLength = dx * dx + dy * dy;
    const std::int64_t squaredWidth = width * width;
    return {from, to, h, dx, dy, squaredLength, width, squaredWidth,
            FloorSqrt(squaredWidth * squaredLength), h - 2 * from.x};
  }

  std::int64_t V(std::int64_t y) const { return 2 * y + h - 2 * from.y; }

  // Along the segment: -dy v - dx c <= 2dx x <= 2L^2 - dy v - dx c.
  LinearRows AlongFrom(std::int64_t y) const {
    const std::int64_t low = -dy * V(y) - dx * c;
    return {2 * dx, low, low + 2 * squaredLength, -2 * dy};
  }

  // Across it: dx v - dy c - side <= 2dy x <= dx v - dy c + side.
  std::int64_t AcrossMiddle(std::int64_t y) const { return dx * V(y) - dy * c; }
  LinearRows AcrossFrom(std::int64_t y) const {
    const std::int64_t middle = AcrossMiddle(y);
    return {2 * dy, middle - side, middle + side, 2 * dx};
  }
};

// The band's bounds, row by row.
struct BandRows {
  LinearRows along;
  LinearRows across;

  static BandRows At(const DoubledCapsule& capsule, std::int64_t y) {
    return {capsule.AlongFrom(y), capsule.AcrossFrom(y)};
  }

  void Advance() {
    along.Advance();
    across.Advance();
  }

  void AdvanceBy(std::int64_t rows) {
    along.AdvanceBy(rows);
    across.AdvanceBy(rows);
  }
};

// Rows near an end, where the discs and the band's ends count; `band` is at
// row `first` and ends past `last`.
void DrawRowsNearAnEnd(const PixelGrid& grid, const DoubledCapsule& capsule, BandRows& band,
                       std::int64_t first, std::int64_t last, std::uint32_t word) {
  const bool hasBand = capsule.squaredLength != 0;
  const std::int64_t width = capsule.width;
  std::int64_t v = capsule.V(first);
  DiscReaches reaches(capsule.squaredWidth);
  for (std::int64_t y = first; y <= last; ++y) {
    PixelSpan span = hasBand ? Common(band.along.Row(), band.across.Row()) : PixelSpan{};
    if (std::llabs(v) <= width) {
      span = Joined(span, DiscRow(2 * capsule.from.x, capsule.h, reaches.At(v)));
    }
    const std::int64_t vTo = v - 2 * capsule.dy;
    if (std::llabs(vTo) <= width) {
      span = Joined(span, DiscRow(2 * capsule.to.x, capsule.h, reaches.At(vTo)));
    }
    FillRow(grid, y, span, word);
    band.Advance();
    v += 2;
  }
}

// The middle rows' two column walks: the band's first column as the
// ceiling of its negated floor, and its last column.
struct MiddleColumns {
  FixedPointWalk negatedFirst;
  FixedPointWalk last;

  static MiddleColumns Of(const BandRows& band) {
    return {band.across.First().Negated().AsFixedPoint(), band.across.Last().AsFixedPoint()};
  }
};

// Whether every middle row's span lies within the grid's columns: the
// columns are floors and ceilings of linear functions of the row, so each
// side is monotone and its extremes are at the first and the last row.
bool MiddleRowsWithinColumns(const PixelGrid& grid, MiddleColumns columns, std::int64_t rows) {
  MiddleColumns end = columns;
  end.negatedFirst.AdvanceBy(rows - 1);
  end.last.AdvanceBy(rows - 1);
  const std::int64_t leftmost = -std::max(columns.negatedFirst.Value(), end.negatedFirst.Value());
  const std::int64_t rightmost = std::max(columns.last.Value(), end.last.Value());
  return leftmost >= 0 && rightmost < grid.width;
}

// Rows more than width / 2 from both ends' rows: there the discs miss the
// row and the band's row lies wholly between its ends (the end lines cross
// the band's sides within width / 2 of the ends' rows), so the row is the
// band's sides alone, two fixed-point steps taken over from `band`, which
// is at row `first`. A band's row spans at least two columns (its sides are
// width >= 2 apart along the row), so where no row needs cutting to the
// grid each run is stored straight from a walking row pointer.
void DrawMiddleRows(const PixelGrid& grid, const BandRows& band, std::int64_t first,
                    std::int64_t last, std::uint32_t word) {
  MiddleColumns columns = MiddleColumns::Of(band);
  if (!MiddleRowsWithinColumns(grid, columns, last - first + 1)) {
    for (std::int64_t y = first; y <= last; ++y) {
      FillRow(grid, y, {-columns.negatedFirst.Value(), columns.last.Value()}, word);
      columns.negatedFirst.Advance();
      columns.last.Advance();
    }
    return;
  }
  // The stores may alias the grid's fields, so its width is read once.
  const std::int64_t stride = grid.width;
  FixedPointWalk firstColumn = columns.negatedFirst.Negated();
  std::uint32_t* row = grid.words + first * stride;
  std::uint32_t* const end = row + (last - first + 1) * stride;
  do {
    const std::int64_t column = firstColumn.Value();
    FillRunOfTwoOrMore(row + column, columns.last.Value() - column + 1, word);
    firstColumn.Advance();
    columns.last.Advance();
    row += stride;
  } while (row != end);
}

}  // namespace

bool WideLineSpansAreExact(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                           std::int64_t width) {
  const auto within = [](std::int64_t value) { return std::llabs(value) <= kCoordinateLimit; };
  return width >= 2 && width <= kWidthLimit && within(from.x) && within(from.y) &&
         within(to.x) && within(to.y) && grid.width <= kCoordinateLimit &&
         grid.height <= kCoordinateLimit;
}

void DrawWideLineSpans(const PixelGrid& grid, RasterPoint from, RasterPoint to,
                       std::int64_t width, std::uint32_t word) {
  const DoubledCapsule capsule = DoubledCapsule::Of(from, to, width);
  const std::int64_t h = capsule.h;
  // Rows whose sample point lies within width / 2 of the segment's rows,
  // and among them those more than width / 2 from both ends' rows.
  const std::int64_t firstRow =
      std::max<std::int64_t>(0, (2 * capsule.from.y - width - h + 1) >> 1);
  const std::int64_t lastRow =
      std::min<std::int64_t>(grid.height - 1, (2 * capsule.to.y + width - h) >> 1);
  const std::int64_t middleFirst =
      std::max(firstRow, ((2 * capsule.from.y + width - h) >> 1) + 1);
  const std::int64_t middleLast =
      std::min(lastRow, ((2 * capsule.to.y - width - h + 1) >> 1) - 1);
  if (firstRow > lastRow) return;
  BandRows band = BandRows::At(capsule, firstRow);
  if (middleFirst > middleLast) {
    DrawRowsNearAnEnd(grid, capsule, band, firstRow, lastRow, word);
    return;
  }
  DrawRowsNearAnEnd(grid, capsule, band, firstRow, middleFirst - 1, word);
  DrawMiddleRows(grid, band, middleFirst, middleLast, word);
  band.AdvanceBy(middleLast - middleFirst + 1);
  DrawRowsNearAnEnd(grid, capsule, band, middleLast + 1, lastRow, word);
}

}  // namespace zelva::surface
