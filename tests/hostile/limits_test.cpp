// Pen widths and coordinates at the ends of the 32-bit range: every replay
// and drawing must finish quickly and clip to the picture. There is no timer
// here; the test runner's timeout catches a hang.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "hostile_support.h"

namespace zelva::hostile {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class LimitsTest : public HostileTest {
 protected:
  std::vector<std::string> Replay(const std::string& commands, std::int32_t count,
                                  bool markLastMove = false, std::int32_t moveLimit = 1'000'000) {
    WriteFile("data.txt", commands);
    return ReplayFile(PathOf("data.txt"), count, surface_, markLastMove, moveLimit);
  }

  bool RowIs(int y, canvas::TColor colour) const {
    for (int x = 0; x < surface::DrawingSurface::kWidth; ++x) {
      if (surface_.PixelAt(x, y) != colour) return false;
    }
    return true;
  }

  bool AllAre(canvas::TColor colour) const {
    for (int y = 0; y < surface::DrawingSurface::kHeight; ++y) {
      if (!RowIs(y, colour)) return false;
    }
    return true;
  }

  surface::DrawingSurface surface_;
};

TEST_F(LimitsTest, WidestPenCoversThePicture) {
  EXPECT_EQ(Replay("p 2147483647\r\nf 10\r\n", 2), TraceAfterPen(2147483647, {"line-to 350 340"}));
  EXPECT_TRUE(AllAre(canvas::clBlack));
}

TEST_F(LimitsTest, WideningTheWidestPenWrapsAndIsIgnored) {
  // The last move's +2 wraps to a negative width, which the surface ignores:
  // the move is drawn with the pen as it was, then the marker follows.
  EXPECT_EQ(Replay("p 2147483647\r\nf 10\r\n", 2, true, 1),
            TraceAfterPen(2147483647, {"pen-width -2147483647", "line-to 350 340", "pen-colour 0",
                                       "pen-width 3", "pen-style solid", "ellipse 330 320 370 360",
                                       "move-to 350 340", "line-to 350 320"}));
  EXPECT_EQ(surface_.GetPenWidth(), 3);
  EXPECT_EQ(surface_.PixelAt(0, 0), canvas::clBlack);
  EXPECT_EQ(surface_.PixelAt(340, 340),
            canvas::clWhite);  // inside the marker's disc, beside its line
}

TEST_F(LimitsTest, CoordinatesThatWrapAreDrawnWhereTheyLand) {
  // Up by 2^31 - 1 twice: the offset wraps from -2147483647 round to 2.
  EXPECT_EQ(Replay("p 1\r\nf 2147483647\r\nf 2147483647\r\n", 3),
            TraceAfterPen(1, {"line-to 350 -2147483297", "line-to 350 352"}));
  for (int y = 0; y <= 351; ++y) ASSERT_EQ(surface_.PixelAt(350, y), canvas::clBlack) << y;
  EXPECT_EQ(surface_.PixelAt(350, 352), canvas::clWhite);
  EXPECT_EQ(surface_.PixelAt(349, 100), canvas::clWhite);
  EXPECT_EQ(surface_.PixelAt(351, 100), canvas::clWhite);
}

TEST_F(LimitsTest, MovesFarOutsideAreClippedToThePicture) {
  // Two billion pixels to the left, then right past the far edge, 7 wide.
  EXPECT_EQ(Replay("p 7\r\nl 90\r\nf 2000000000\r\nr 180\r\nf 2147483647\r\n", 5),
            TraceAfterPen(7, {"line-to -1999999650 350", "line-to 147483997 350"}));
  for (int y = 348; y <= 352; ++y) EXPECT_TRUE(RowIs(y, canvas::clBlack)) << y;
  EXPECT_TRUE(RowIs(340, canvas::clWhite));
  EXPECT_TRUE(RowIs(360, canvas::clWhite));
}

TEST_F(LimitsTest, LinesBetweenTheCornersOfTheRange) {
  surface_.SetPenWidth(1);
  surface_.MovePenTo(kMin, kMin);
  surface_.DrawLineTo(kMax, kMax);  // the diagonal y = x
  for (int p = 0; p < surface::DrawingSurface::kWidth; ++p)
    ASSERT_EQ(surface_.PixelAt(p, p), canvas::clBlack) << p;
  EXPECT_EQ(surface_.PixelAt(350, 351), canvas::clWhite);

  surface_.ClearSurface();
  surface_.MovePenTo(kMin, kMax);
  surface_.DrawLineTo(kMax, kMin);  // x + y = -1 passes beside the picture
  EXPECT_TRUE(AllAre(canvas::clWhite));
}

TEST_F(LimitsTest, ExtremeShapesFinish) {
  const std::vector<std::int32_t> widths = {0, 1, 3, 1'000'000, kMax};
  const std::vector<std::vector<std::int32_t>> boxes = {
      {kMin, kMin, kMax, kMax}, {kMax, kMax, kMin, kMin}, {kMin, 0, kMin + 1, 700},
      {-5, -5, kMax, 5},        {349, 349, 351, kMax},    {kMax - 1, kMax - 1, kMax, kMax}};
  surface_.MovePenTo(12, 34);
  for (std::int32_t width : widths) {
    surface_.SetPenWidth(width);
    for (const auto& box : boxes) {
      surface_.DrawRectangle(box[0], box[1], box[2], box[3]);
      surface_.DrawEllipse(box[0], box[1], box[2], box[3]);
    }
  }
  EXPECT_EQ(surface_.CurrentPoint(), (surface::SurfacePoint{12, 34}));
  EXPECT_EQ(surface_.GetPenWidth(), kMax);
}

}  // namespace
}  // namespace zelva::hostile
