// Pens wide enough to cover the whole picture take a shortcut: the picture
// must come out exactly as the band drawn pixel by pixel, and knowing that
// the picture is one colour must never outlive a change to it.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "surface/drawing_surface.h"
#include "surface/line_raster.h"
#include "surface_test_support.h"

namespace zelva {
namespace {

constexpr std::size_t kPixels = std::size_t{700} * 700;
constexpr canvas::TColor kGreen = 0x0000FF00;

struct WideLine {
  std::string name;
  std::int32_t x1, y1, x2, y2, width;
};

void PrintTo(const WideLine& line, std::ostream* out) {
  *out << line.name;
}

// Around the widths and places where the band just covers every pixel, and
// far beyond them.
const std::vector<WideLine> kLines = {
    {"PointAtTheCentreJustTooNarrow", 350, 350, 350, 350, 986},
    {"PointAtTheCentreJustWideEnough", 350, 350, 350, 350, 992},
    {"DiagonalAcross", 0, 0, 699, 699, 992},
    {"HorizontalThroughTheMiddle", -500, 350, 1200, 350, 700},
    {"HorizontalThroughTheMiddleWider", -500, 350, 1200, 350, 702},
    {"EndingAtACorner", 0, 0, 0, 0, 1980},
    {"FarAwayAndVeryWide", -2000000000, 5, -2000000000, 9, 2147483647},
    {"WidestPenTinyMove", 350, 350, 350, 349, 2147483647},
    {"OffTheEdgeWideButShort", 1400, 350, 1500, 350, 1000},
};

class WidePenCover : public ::testing::TestWithParam<WideLine> {};

TEST_P(WidePenCover, MatchesTheBandDrawnPixelByPixel) {
  const WideLine& line = GetParam();
  for (const bool startsUniform : {true, false}) {
    SCOPED_TRACE(startsUniform ? "on a white picture" : "on a drawn picture");
    surface::DrawingSurface surface;
    std::vector<std::uint32_t> expected(surface.Pixels(), surface.Pixels() + kPixels);
    if (!startsUniform) {
      testing::StartAt(surface, 10, 10);
      surface.DrawLineTo(600, 20);
      expected.assign(surface.Pixels(), surface.Pixels() + kPixels);
    }
    const surface::PixelGrid grid{expected.data(), surface::DrawingSurface::kWidth,
                                  surface::DrawingSurface::kHeight};
    surface::DrawWideLine(grid, {line.x1, line.y1}, {line.x2, line.y2}, line.width,
                          surface::PixelWordOf(kGreen));

    surface.SetPenColour(kGreen);
    surface.SetPenWidth(line.width);
    surface.MovePenTo(line.x1, line.y1);
    surface.DrawLineTo(line.x2, line.y2);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), surface.Pixels()));
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, WidePenCover, ::testing::ValuesIn(kLines),
                         [](const auto& line) { return line.param.name; });

// Covers the whole picture with the pen's colour.
void Flood(surface::DrawingSurface& surface, canvas::TColor colour) {
  surface.SetPenColour(colour);
  surface.SetPenWidth(2147483647);
  surface.MovePenTo(350, 350);
  surface.DrawLineTo(350, 349);
}

TEST(WidePenCoverState, EveryChangeAfterAFloodIsSeenByTheNextFlood) {
  surface::DrawingSurface surface;
  Flood(surface, testing::kRed);
  EXPECT_EQ(testing::CountColour(surface, testing::kRed), kPixels);

  // A thin line, a partial wide line, an ellipse and a rectangle each break
  // the single colour; the next flood of the same colour must repaint.
  const std::vector<std::pair<std::string, void (*)(surface::DrawingSurface&)>> changes = {
      {"thin line",
       [](surface::DrawingSurface& s) {
         testing::StartAt(s, 5, 5);
         s.DrawLineTo(90, 9);
       }},
      {"wide line",
       [](surface::DrawingSurface& s) {
         testing::StartAt(s, 5, 5, 9);
         s.DrawLineTo(90, 9);
       }},
      {"ellipse", [](surface::DrawingSurface& s) { s.DrawEllipse(10, 10, 60, 60); }},
      {"rectangle", [](surface::DrawingSurface& s) { s.DrawRectangle(10, 10, 60, 60); }},
  };
  for (const auto& [name, change] : changes) {
    SCOPED_TRACE(name);
    surface.SetPenColour(canvas::clBlack);
    change(surface);
    ASSERT_LT(testing::CountColour(surface, testing::kRed), kPixels);
    Flood(surface, testing::kRed);
    EXPECT_EQ(testing::CountColour(surface, testing::kRed), kPixels);
  }

  // A cleared picture is one colour too: flooding it white changes nothing,
  // flooding it in another colour changes every pixel.
  surface.ClearSurface();
  Flood(surface, canvas::clWhite);
  EXPECT_EQ(testing::CountColour(surface, canvas::clWhite), kPixels);
  Flood(surface, kGreen);
  EXPECT_EQ(testing::CountColour(surface, kGreen), kPixels);
}

}  // namespace
}  // namespace zelva
