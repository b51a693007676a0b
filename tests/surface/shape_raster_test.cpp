/*
 * Draws rectangles and ellipses on a 700 by 700 surface and reads the pixels back: the inside is
 * filled white, the outline takes the pen's colour, and a box's right and bottom coordinates lie
 * one past its last pixels. Most tests start from BlueSurface, so that white fill, black outline
 * and untouched blue can be told apart and counted. The helper leaves its huge pen width in place,
 * so a test sets a width or a clear pen before it draws. The parameterised ring test collects the
 * outline's pixels into a set and passes them to EightConnected.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <queue>
#include <set>

#include "surface/drawing_surface.h"
#include "surface_test_support.h"

namespace zelva {
namespace {

using testing::CountColour;
using testing::kBlue;
using testing::kRed;
using testing::MarkedPixels;
using testing::Pixel;

// A surface painted blue all over, so that fills and untouched pixels differ.
surface::DrawingSurface BlueSurface() {
  surface::DrawingSurface surface;
  surface.SetPenColour(kBlue);
  // At this width a line from (0, 0) to itself covers all 700 by 700 pixels, so one call paints
  // the surface and the current point stays at (0, 0). Only the colour is put back afterwards, not
  // the width.
  surface.SetPenWidth(2147483647);
  surface.DrawLineTo(0, 0);
  surface.SetPenColour(canvas::clBlack);
  return surface;
}

TEST(Rectangle, WholeSurfaceBoxWithOnePixelPenTurnsEverythingWhite) {
  surface::DrawingSurface surface = BlueSurface();
  surface.SetPenColour(kRed);
  surface.SetPenWidth(0);
  // The outline falls on rows and columns -1 and 700, just off the surface, so no red shows and
  // the fill alone covers 700 * 700 = 490000 pixels.
  surface.DrawRectangle(-1, -1, 701, 701);
  EXPECT_EQ(CountColour(surface, canvas::clWhite), 490000u);
}

TEST(Rectangle, OnePixelOutlineOnTheBoxEdgesAndWhiteInside) {
  surface::DrawingSurface surface = BlueSurface();
  surface.SetPenWidth(1);
  // A point away from both the origin and the box, so that the last check would notice a rectangle
  // that moved the current point.
  surface.MovePenTo(-7, 3);
  surface.DrawRectangle(10, 20, 30, 25);
  for (int x = 10; x < 30; ++x) {
    EXPECT_EQ(surface.PixelAt(x, 20), canvas::clBlack);
    EXPECT_EQ(surface.PixelAt(x, 24), canvas::clBlack);
  }
  for (int y = 20; y < 25; ++y) {
    EXPECT_EQ(surface.PixelAt(10, y), canvas::clBlack);
    EXPECT_EQ(surface.PixelAt(29, y), canvas::clBlack);
  }
  // Inside the outline lie columns 11 to 28 and rows 21 to 23, which makes 18 by 3.
  EXPECT_EQ(CountColour(surface, canvas::clWhite), 18u * 3u);
  EXPECT_EQ(surface.PixelAt(30, 24), kBlue);
  EXPECT_EQ(surface.PixelAt(29, 25), kBlue);
  EXPECT_EQ(surface.CurrentPoint(), (surface::SurfacePoint{-7, 3}));
}

TEST(Rectangle, WideOutlineIsABandCentredOnTheEdges) {
  surface::DrawingSurface surface = BlueSurface();
  surface.SetPenWidth(3);
  surface.DrawRectangle(100, 100, 120, 110);
  // Each edge pixel line widens to one more pixel on either side.
  EXPECT_EQ(surface.PixelAt(99, 99), canvas::clBlack);
  // The top edge is row 100, so its band is rows 99 to 101: row 98 stays blue and row 102 is
  // already fill.
  EXPECT_EQ(surface.PixelAt(110, 101), canvas::clBlack);
  EXPECT_EQ(surface.PixelAt(110, 98), kBlue);
  EXPECT_EQ(surface.PixelAt(110, 102), canvas::clWhite);
  // The last column is 119 and the last row 109, so the bands end at 120 and 110. White is left in
  // columns 102 to 117 and rows 102 to 107, 16 by 6.
  EXPECT_EQ(surface.PixelAt(120, 110), canvas::clBlack);
  EXPECT_EQ(surface.PixelAt(121, 105), kBlue);
  EXPECT_EQ(CountColour(surface, canvas::clWhite), 16u * 6u);
}

TEST(Rectangle, ClearPenFillsOnlyAndEmptyBoxesDrawNothing) {
  surface::DrawingSurface surface = BlueSurface();
  surface.SetPenStyle(canvas::TPenStyle::psClear);
  // With no outline the fill takes the whole box, columns and rows 10 to 19, and not just the part
  // an outline would enclose.
  surface.DrawRectangle(10, 10, 20, 20);
  EXPECT_EQ(CountColour(surface, canvas::clWhite), 100u);
  surface.SetPenStyle(canvas::TPenStyle::psSolid);
  surface.SetPenWidth(9);
  // One box has no width and the other a height of -1. The solid pen 9 wide would leave black
  // around them if an empty box still got an outline, so the blue count must stay as it was.
  surface.DrawRectangle(50, 50, 50, 60);
  surface.DrawEllipse(50, 60, 60, 59);
  EXPECT_EQ(CountColour(surface, kBlue), 490000u - 100u);
}

TEST(Rectangle, ExtremeBoxesAndWidthsAreClipped) {
  surface::DrawingSurface surface;
  surface.SetPenWidth(2147483647);
  // The band of so wide a pen also covers the inside of the 2 by 2 box, so no white is left.
  surface.DrawRectangle(10, 10, 12, 12);
  EXPECT_EQ(CountColour(surface, canvas::clBlack), 490000u);
  // The surface lies inside this box, well away from its band.
  surface.DrawRectangle(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_EQ(CountColour(surface, canvas::clWhite), 490000u);
  surface.SetPenWidth(0);
  // The box is one row high, so its top and bottom edges are both row 5: 700 black pixels and no
  // inside to fill.
  surface.DrawRectangle(INT32_MIN, 5, INT32_MAX, 6);
  EXPECT_EQ(CountColour(surface, canvas::clBlack), 700u);
}

TEST(Ellipse, TurtleMarkerIsAWhiteDiscInAThreePixelBlackRing) {
  surface::DrawingSurface surface = BlueSurface();
  surface.SetPenWidth(3);
  surface.DrawEllipse(330, 330, 370, 370);
  EXPECT_EQ(surface.PixelAt(350, 350), canvas::clWhite);
  EXPECT_EQ(surface.PixelAt(349, 332), canvas::clWhite);
  // The outline's own row is 330, and a width of 3 adds one row on either side.
  for (int y : {329, 330, 331}) EXPECT_EQ(surface.PixelAt(349, y), canvas::clBlack) << y;
  EXPECT_EQ(surface.PixelAt(349, 328), kBlue);
  // On the diagonal the ring is judged by distance from the centre at (349.5, 349.5), between 18
  // and 21: pixel 335 is 14.5 * 1.414, about 20.5 away and black, while pixel 333 is about 23.3
  // away and beyond the ring.
  EXPECT_EQ(surface.PixelAt(335, 335), canvas::clBlack);
  EXPECT_EQ(surface.PixelAt(333, 333), kBlue);
  // Rows and columns near the centre cross the ring twice, three pixels each time.
  for (int i = 346; i < 354; ++i) {
    int blackInRow = 0;
    int blackInColumn = 0;
    for (int j = 300; j < 400; ++j) {
      blackInRow += surface.PixelAt(j, i) == canvas::clBlack ? 1 : 0;
      blackInColumn += surface.PixelAt(i, j) == canvas::clBlack ? 1 : 0;
    }
    EXPECT_EQ(blackInRow, 6) << i;
    EXPECT_EQ(blackInColumn, 6) << i;
  }
  // About 40 pixels across: 42 with the ring reaching out 1.5 pixels.
  EXPECT_EQ(surface.PixelAt(328, 349), kBlue);
  EXPECT_EQ(surface.PixelAt(329, 349), canvas::clBlack);
  EXPECT_EQ(surface.PixelAt(370, 349), canvas::clBlack);
  EXPECT_EQ(surface.PixelAt(371, 349), kBlue);
}

// Corners of a box, with x2 and y2 exclusive; x1 may be negative for a box that starts left of the
// surface.
struct BoxCase {
  int x1, y1, x2, y2;
};

// Names the case in test lists by its corners.
void PrintTo(const BoxCase& box, std::ostream* out) {
  *out << "box " << box.x1 << "," << box.y1 << " to " << box.x2 << "," << box.y2;
}

class ThinEllipseRing : public ::testing::TestWithParam<BoxCase> {};

// Round, flat and tall boxes, tiny ones down to a single pixel, one cut by the left edge of the
// surface and one that nearly fills it.
INSTANTIATE_TEST_SUITE_P(Boxes, ThinEllipseRing,
                         ::testing::Values(BoxCase{100, 100, 140, 140}, BoxCase{100, 100, 101, 101},
                                           BoxCase{100, 100, 103, 102}, BoxCase{100, 100, 160, 110},
                                           BoxCase{100, 100, 102, 300}, BoxCase{10, 10, 13, 14},
                                           BoxCase{-40, 300, 40, 420}, BoxCase{5, 5, 695, 695}));

// Tells whether the pixels form one piece when diagonal neighbours count as touching, by flooding
// from the first pixel and comparing sizes. The set must not be empty, because its first element
// is read at once.
bool EightConnected(const std::set<Pixel>& pixels) {
  std::set<Pixel> reached = {*pixels.begin()};
  std::queue<Pixel> pending;
  pending.push(*pixels.begin());
  while (!pending.empty()) {
    const auto [x, y] = pending.front();
    pending.pop();
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const Pixel next{x + dx, y + dy};
        // The insert succeeds only the first time a pixel is met, so each is queued once and the
        // loop ends.
        if (pixels.count(next) && reached.insert(next).second) pending.push(next);
      }
    }
  }
  return reached.size() == pixels.size();
}

TEST_P(ThinEllipseRing, IsAConnectedRingTouchingEveryVisibleEdgeOfItsBox) {
  const BoxCase box = GetParam();
  surface::DrawingSurface surface = BlueSurface();
  surface.SetPenWidth(0);
  surface.DrawEllipse(box.x1, box.y1, box.x2, box.y2);
  std::set<Pixel> ring;
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 700; ++x) {
      const canvas::TColor colour = surface.PixelAt(x, y);
      const bool inBox = x >= box.x1 && x < box.x2 && y >= box.y1 && y < box.y2;
      if (!inBox) {
        EXPECT_EQ(colour, kBlue) << x << "," << y;
      }
      if (colour == canvas::clBlack) ring.insert({x, y});
    }
  }
  // Stops the test here on an empty ring, which EightConnected could not take.
  ASSERT_FALSE(ring.empty());
  EXPECT_TRUE(EightConnected(ring));
  bool left = false, right = false, top = false, bottom = false;
  for (const auto& [x, y] : ring) {
    left |= x == box.x1;
    right |= x == box.x2 - 1;
    top |= y == box.y1;
    bottom |= y == box.y2 - 1;
  }
  // Only columns from 0 up are scanned, so a box starting at -40 can never report its left edge.
  EXPECT_TRUE(left || box.x1 < 0);
  EXPECT_TRUE(right && top && bottom);
}

TEST(Ellipse, ThinRingEnclosesAWhiteInsideSymmetrically) {
  surface::DrawingSurface surface = BlueSurface();
  surface.SetPenWidth(1);
  surface.DrawEllipse(200, 200, 241, 221);
  EXPECT_EQ(surface.PixelAt(220, 210), canvas::clWhite);
  // The three counts add up to the whole surface, so no pixel has a blended colour.
  EXPECT_EQ(CountColour(surface, kBlue) + CountColour(surface, canvas::clWhite) +
                CountColour(surface, canvas::clBlack),
            490000u);
  for (int y = 200; y < 221; ++y) {
    for (int x = 200; x < 241; ++x) {
      // The box is 41 by 21 with its middle pixel at (220, 210), so column 200 mirrors 240 (sum
      // 440) and row 200 mirrors 220 (sum 420).
      EXPECT_EQ(surface.PixelAt(x, y), surface.PixelAt(440 - x, y));
      EXPECT_EQ(surface.PixelAt(x, y), surface.PixelAt(x, 420 - y));
    }
  }
}

TEST(Ellipse, ClearPenFillsTheInsideOnly) {
  surface::DrawingSurface surface = BlueSurface();
  // The pen is still black and enormously wide from BlueSurface, so the zero count of black below
  // shows that the clear style overrides the width.
  surface.SetPenStyle(canvas::TPenStyle::psClear);
  surface.DrawEllipse(100, 100, 140, 140);
  EXPECT_EQ(surface.PixelAt(120, 120), canvas::clWhite);
  EXPECT_EQ(surface.PixelAt(100, 100), kBlue);
  EXPECT_EQ(CountColour(surface, canvas::clBlack), 0u);
}

TEST(Ellipse, ExtremeBoxesAndWidthsAreClipped) {
  surface::DrawingSurface surface = BlueSurface();
  surface.SetPenWidth(5);
  // The surface lies deep inside this ellipse, far from its ring.
  surface.DrawEllipse(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX);
  EXPECT_EQ(CountColour(surface, canvas::clWhite), 490000u);
  surface.SetPenWidth(2147483647);
  surface.DrawEllipse(10, 10, 12, 12);
  EXPECT_EQ(CountColour(surface, canvas::clBlack), 490000u);
  surface.SetPenColour(kRed);
  // Half the pen's width is about 1.07 billion, while this one-pixel box is about 2.15 billion
  // away, so neither ring nor fill reaches the surface and it stays black.
  surface.DrawEllipse(INT32_MAX - 1, INT32_MAX - 1, INT32_MAX, INT32_MAX);
  EXPECT_EQ(CountColour(surface, canvas::clBlack), 490000u);
}

}  // namespace
}  // namespace zelva
