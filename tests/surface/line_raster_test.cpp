/*
 * Checks which pixels a line sets on a drawing surface. A helper draws one line on a fresh surface
 * and returns its marked pixels as a set, so tests compare whole shapes without caring about
 * drawing order. Thin lines are held against hand-written sets or a slow reference that walks the
 * line in 64-bit integers. Wide lines, which have no such reference here, are judged by thickness,
 * area, covered points and symmetry. The bound 700 and the total 490000 (700 x 700) assume the
 * default surface size, and a test that reuses a surface clears it between lines.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <set>

#include "surface/drawing_surface.h"
#include "surface_test_support.h"

namespace zelva {
namespace {

using testing::CountColour;
using testing::MarkedPixels;
using testing::Pixel;
using testing::StartAt;

std::set<Pixel> ThinLinePixels(int x0, int y0, int x1, int y1) {
  surface::DrawingSurface surface;
  StartAt(surface, x0, y0);
  surface.DrawLineTo(x1, y1);
  return MarkedPixels(surface);
}

// The one-pixel line worked out step by step: at each step along the major
// axis, the minor coordinate nearest the exact line, the smaller one on a
// tie, judged by exact integer comparison. Kept to what lies on the surface.
std::set<Pixel> ReferenceLine(std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
  std::set<Pixel> pixels;
  const std::int64_t dx = x1 - x0;
  const std::int64_t dy = y1 - y0;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  // Coinciding end points give zero steps, so the loop never runs, nothing is divided by zero and
  // the set stays empty.
  const std::int64_t steps = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t minorDelta = xMajor ? dy : dx;
  for (std::int64_t i = 0; i < steps; ++i) {
    // Exact minor offset minorDelta * i / steps; compare candidates by
    // |candidate * steps - minorDelta * i|.
    const std::int64_t exact = minorDelta * i;
    // Division truncates towards zero, so for a negative offset the quotient can lie above the
    // exact value; starting one below it covers that. Candidates rise and replace only on a
    // strictly smaller distance, so a tie keeps the smaller one. From (4, 1) to (0, 0) at i = 2,
    // exact is -2 and steps 4: candidates -1 and 0 both miss by 2, -1 stays, and y becomes 0.
    std::int64_t best = exact / steps - 1;
    for (std::int64_t candidate = exact / steps; candidate <= exact / steps + 1; ++candidate) {
      if (std::llabs(candidate * steps - exact) < std::llabs(best * steps - exact))
        best = candidate;
    }
    const std::int64_t major = (xMajor ? x0 : y0) + (((xMajor ? dx : dy) > 0) ? i : -i);
    const std::int64_t minor = (xMajor ? y0 : x0) + best;
    const std::int64_t x = xMajor ? major : minor;
    const std::int64_t y = xMajor ? minor : major;
    if (x >= 0 && x < 700 && y >= 0 && y < 700) {
      pixels.insert({static_cast<int>(x), static_cast<int>(y)});
    }
  }
  return pixels;
}

// The line is half-open, so a chain of lines leaves each joint to the next line's start. A
// zero-length line therefore sets nothing.
TEST(ThinLine, SetsTheStartPixelButNotTheEndPixel) {
  const std::set<Pixel> expected = {{10, 10}, {11, 10}, {12, 10}, {13, 10}, {14, 10},
                                    {15, 10}, {16, 10}, {17, 10}, {18, 10}, {19, 10}};
  EXPECT_EQ(ThinLinePixels(10, 10, 20, 10), expected);
  EXPECT_TRUE(ThinLinePixels(30, 40, 30, 40).empty());
}

TEST(ThinLine, WidthOneDrawsLikeWidthZero) {
  surface::DrawingSurface surface;
  StartAt(surface, 5, 7, 1);
  surface.DrawLineTo(90, 33);
  EXPECT_EQ(MarkedPixels(surface), ThinLinePixels(5, 7, 90, 33));
}

struct LineCase {
  int x0, y0, x1, y1;
};

// Names the case in test lists by its end points.
void PrintTo(const LineCase& line, std::ostream* out) {
  *out << "from " << line.x0 << "," << line.y0 << " to " << line.x1 << "," << line.y1;
}

class ThinLineDirections : public ::testing::TestWithParam<LineCase> {};

// Every octant, both axes as major, diagonals, and lines whose exact path
// passes midway between two pixels.
INSTANTIATE_TEST_SUITE_P(
    Octants, ThinLineDirections,
    ::testing::Values(
        LineCase{100, 100, 140, 110}, LineCase{100, 100, 110, 140}, LineCase{100, 100, 60, 110},
        LineCase{100, 100, 90, 140}, LineCase{100, 100, 140, 90}, LineCase{100, 100, 110, 60},
        LineCase{100, 100, 60, 90}, LineCase{100, 100, 90, 60}, LineCase{100, 100, 130, 130},
        LineCase{100, 100, 70, 130}, LineCase{100, 100, 104, 101}, LineCase{100, 100, 101, 104},
        LineCase{100, 100, 110, 101}, LineCase{100, 100, 106, 103}, LineCase{100, 100, 94, 97},
        LineCase{100, 100, 103, 94}, LineCase{0, 0, 699, 350}, LineCase{699, 0, 0, 699}));

TEST_P(ThinLineDirections, FollowsTheNearestPixelRule) {
  const LineCase c = GetParam();
  EXPECT_EQ(ThinLinePixels(c.x0, c.y0, c.x1, c.y1), ReferenceLine(c.x0, c.y0, c.x1, c.y1));
}

// Each direction omits its own end pixel. The counts first prove that each start was drawn, since
// erasing an absent pixel would pass unnoticed. The rest must agree because ties are settled by
// the coordinate itself, not by the direction of travel.
TEST_P(ThinLineDirections, ReverseLineDiffersOnlyInItsEndPixels) {
  const LineCase c = GetParam();
  std::set<Pixel> forward = ThinLinePixels(c.x0, c.y0, c.x1, c.y1);
  std::set<Pixel> backward = ThinLinePixels(c.x1, c.y1, c.x0, c.y0);
  EXPECT_EQ(forward.count({c.x0, c.y0}), 1u);
  EXPECT_EQ(backward.count({c.x1, c.y1}), 1u);
  forward.erase({c.x0, c.y0});
  backward.erase({c.x1, c.y1});
  EXPECT_EQ(forward, backward);
}

TEST(ThinLine, TieTakesTheSmallerMinorCoordinate) {
  // From (0, 0) to (4, 1) the exact line is at y = 0.5 at x = 2.
  const std::set<Pixel> expected = {{0, 0}, {1, 0}, {2, 0}, {3, 1}};
  EXPECT_EQ(ThinLinePixels(0, 0, 4, 1), expected);
  const std::set<Pixel> reversed = {{4, 1}, {3, 1}, {2, 0}, {1, 0}};
  EXPECT_EQ(ThinLinePixels(4, 1, 0, 0), reversed);
}

// The line climbs from row 5 to row 7 over 4000000000 steps, a span too large for a signed 32-bit
// integer. At x = 0 it is exactly halfway, at y = 6, and by x = 699 it has risen less than a
// millionth of a pixel, so the whole visible part lies in row 6.
TEST(ThinLine, ExtremeHorizontalLineIsClippedToOneRow) {
  surface::DrawingSurface surface;
  StartAt(surface, -2000000000, 5);
  surface.DrawLineTo(2000000000, 7);
  std::set<Pixel> row6;
  for (int x = 0; x < 700; ++x) row6.insert({x, 6});
  EXPECT_EQ(MarkedPixels(surface), row6);
}

TEST(ThinLine, LinesBetweenThe32BitLimitsStayExact) {
  const std::int32_t low = INT32_MIN;
  const std::int32_t high = INT32_MAX;
  surface::DrawingSurface surface;
  StartAt(surface, 5, low);
  surface.DrawLineTo(7, high);  // vertical major axis, |dy| = 2^32 - 1
  std::set<Pixel> column6;
  for (int y = 0; y < 700; ++y) column6.insert({6, y});
  EXPECT_EQ(MarkedPixels(surface), column6);

  // Without clearing, the column drawn above would still be among the marked pixels.
  surface.ClearSurface();
  surface.MovePenTo(low, low);
  surface.DrawLineTo(high, high);  // the main diagonal
  std::set<Pixel> diagonal;
  for (int i = 0; i < 700; ++i) diagonal.insert({i, i});
  EXPECT_EQ(MarkedPixels(surface), diagonal);

  surface.ClearSurface();
  surface.MovePenTo(high, low);
  surface.DrawLineTo(low, high);  // the anti-diagonal x + y = -1 misses the surface
  EXPECT_EQ(CountColour(surface, canvas::clWhite), 490000u);
}

class LongClippedLines : public ::testing::TestWithParam<LineCase> {};

// The reference walks every step, about two million for the longest case here, so these ends lie
// far off the surface but well short of the 32-bit limits.
INSTANTIATE_TEST_SUITE_P(StartingFarOff, LongClippedLines,
                         ::testing::Values(LineCase{-300000, 3, 400000, 500},
                                           LineCase{900000, 650, -200000, 20},
                                           LineCase{-1000, -700001, 640, 900000},
                                           LineCase{350, 1000003, 20, -999999},
                                           LineCase{-500000, -499000, 700000, 700777}));

TEST_P(LongClippedLines, MatchTheSameLineWalkedStepByStep) {
  const LineCase c = GetParam();
  EXPECT_EQ(ThinLinePixels(c.x0, c.y0, c.x1, c.y1), ReferenceLine(c.x0, c.y0, c.x1, c.y1));
}

// Wide lines.

std::set<Pixel> WideLinePixels(int width, int x0, int y0, int x1, int y1) {
  surface::DrawingSurface surface;
  StartAt(surface, x0, y0, width);
  surface.DrawLineTo(x1, y1);
  return MarkedPixels(surface);
}

class WideLineWidths : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(EvenAndOdd, WideLineWidths, ::testing::Values(2, 3, 4, 5, 10, 11));

// The cut at 150 is midway along lines running from 100 to 200, far enough from the ends that the
// caps, at most about 6 pixels long, cannot affect the count.
TEST_P(WideLineWidths, HorizontalAndVerticalLinesAreExactlyTheirWidthAcross) {
  const int width = GetParam();
  const std::set<Pixel> horizontal = WideLinePixels(width, 100, 300, 200, 300);
  const std::set<Pixel> vertical = WideLinePixels(width, 300, 100, 300, 200);
  int across = 0;
  int down = 0;
  for (int i = 0; i < 700; ++i) {
    across += static_cast<int>(horizontal.count({150, i}));
    down += static_cast<int>(vertical.count({i, 150}));
  }
  EXPECT_EQ(across, width);
  EXPECT_EQ(down, width);
  // The bands sit on the line: centred for odd widths, one row up and left for even ones.
  EXPECT_TRUE(horizontal.count({150, 300 - width / 2}));
  // Together with the count, this fixes where the band lies: width 4 spans rows 298 to 301, width
  // 5 rows 298 to 302.
  EXPECT_TRUE(horizontal.count({150, 300 - width / 2 + width - 1}));
}

TEST_P(WideLineWidths, CoversBothEndsWithRoundCaps) {
  const int width = GetParam();
  const std::set<Pixel> slanted = WideLinePixels(width, 100, 100, 180, 140);
  EXPECT_TRUE(slanted.count({100, 100}));
  EXPECT_TRUE(slanted.count({180, 140}));
  // Past the end of a horizontal line lies half a disc of diameter `width`.
  const std::set<Pixel> horizontal = WideLinePixels(width, 100, 100, 180, 100);
  const auto beyondEnd = std::count_if(horizontal.begin(), horizontal.end(),
                                       [](const Pixel& pixel) { return pixel.first > 180; });
  // Half a disc has area pi * width^2 / 8, about 39 pixels for width 10. Whole pixels only
  // approximate it along the rim, so the tolerance grows with the width, to 12 in that case.
  EXPECT_NEAR(static_cast<double>(beyondEnd), 3.14159 * width * width / 8, width + 2);
}

// Unlike a thin line, a wide one of no length still draws, because its two round caps meet as a
// full disc. For width 10 that is about 78.5 pixels, give or take 25.
TEST_P(WideLineWidths, ZeroLengthLineLeavesARoundDot) {
  const int width = GetParam();
  const std::set<Pixel> dot = WideLinePixels(width, 200, 200, 200, 200);
  EXPECT_TRUE(dot.count({200, 200}));
  const double area = 3.14159 * width * width / 4;
  EXPECT_NEAR(static_cast<double>(dot.size()), area, width * 2.5);
}

// No end pixel is dropped here, so both directions must match in full, for an odd and an even
// width.
TEST(WideLine, ReverseLineCoversTheSamePixels) {
  EXPECT_EQ(WideLinePixels(3, 40, 50, 300, 170), WideLinePixels(3, 300, 170, 40, 50));
  EXPECT_EQ(WideLinePixels(8, 40, 50, 60, 400), WideLinePixels(8, 60, 400, 40, 50));
}

TEST(WideLine, WidthThreeCoversTheEndPointButWidthOneDoesNot) {
  EXPECT_TRUE(WideLinePixels(3, 10, 10, 20, 10).count({20, 10}));
  EXPECT_FALSE(WideLinePixels(1, 10, 10, 20, 10).count({20, 10}));
}

// Half this width is over a billion pixels, so even a line one pixel long reaches every corner.
TEST(WideLine, LargestWidthFillsTheWholeSurface) {
  surface::DrawingSurface surface;
  surface.SetPenColour(testing::kBlue);
  StartAt(surface, 350, 350, 2147483647);
  surface.DrawLineTo(351, 350);
  EXPECT_EQ(CountColour(surface, testing::kBlue), 490000u);
}

TEST(WideLine, ExtremeCoordinatesAreClipped) {
  surface::DrawingSurface surface;
  StartAt(surface, INT32_MIN, INT32_MIN, 3);
  surface.DrawLineTo(INT32_MAX, INT32_MAX);
  EXPECT_EQ(surface.PixelAt(0, 0), canvas::clBlack);
  // The line runs along y = x with a half-width of 1.5. This pixel is 1 / sqrt(2), about 0.71,
  // from it and is covered; (350, 353) is about 2.12 away and stays white.
  EXPECT_EQ(surface.PixelAt(350, 351), canvas::clBlack);
  EXPECT_EQ(surface.PixelAt(699, 699), canvas::clBlack);
  EXPECT_EQ(surface.PixelAt(350, 353), canvas::clWhite);
  EXPECT_EQ(surface.PixelAt(0, 699), canvas::clWhite);

  // The line x + y = -1 itself misses the surface, but the farthest pixel, (699, 699), is only
  // about 989 from it, far within half the pen's width, so everything turns black.
  surface.ClearSurface();
  StartAt(surface, INT32_MAX, INT32_MIN, 2147483647);
  surface.DrawLineTo(INT32_MIN, INT32_MAX);
  EXPECT_EQ(CountColour(surface, canvas::clBlack), 490000u);
}

}  // namespace
}  // namespace zelva
