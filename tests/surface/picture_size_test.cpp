// Clipping decides only which of a shape's pixels land on the picture, never
// which pixels the shape has: on a picture of any size, every routine must
// draw exactly the top-left crop of what it draws on a larger picture. The
// pictures here are not square, so a bound taken from the wrong side (a
// height clipped against the width) shows up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "image/image.h"
#include "surface/drawing_surface.h"
#include "surface/line_raster.h"
#include "surface/pixel_grid.h"
#include "surface/shape_raster.h"

namespace zelva {

// Test names that stay the same from build to build.
void PrintTo(const canvas::PictureSize& size, std::ostream* out) {
  *out << size.width << "x" << size.height;
}

namespace {

// Holds every picture size below.
constexpr int kLarge = 256;
constexpr std::int32_t kMax = 2147483647;
constexpr std::int32_t kMin = -kMax - 1;

enum class Kind { kLine, kRectangle, kEllipse };

struct Shape {
  Kind kind;
  std::int32_t x1, y1, x2, y2;
  std::int32_t width;
};

std::string Describe(const Shape& shape) {
  const char* names[] = {"line", "rectangle", "ellipse"};
  return std::string(names[static_cast<int>(shape.kind)]) + " " + std::to_string(shape.x1) + " " +
         std::to_string(shape.y1) + " " + std::to_string(shape.x2) + " " +
         std::to_string(shape.y2) + " width " + std::to_string(shape.width);
}

// Coordinates on, next to and far from the pictures' edges (61 and 173 are
// the sides of the non-square pictures), up to the ends of the 32-bit range.
const std::vector<std::int32_t> kEdgeCoordinates = {
    kMin, kMin + 1, -1000000000, -1000, -3,  -1,  0,   1,    30,         60,       61,
    62,   100,      172,         173,   174, 255, 256, 1000, 1000000000, kMax - 1, kMax};
const std::vector<std::int32_t> kWidths = {0, 1, 2, 3, 4, 5, 8, 21, 150, 100000, kMax};

// Lines, rectangles and ellipses of every outline width, steep and shallow,
// in both directions, with corners near the pictures and far off them.
std::vector<Shape> Shapes() {
  std::mt19937 random(20261215);
  const auto pick = [&](const auto& values) { return values[random() % values.size()]; };
  const auto coordinate = [&] {
    if (random() % 3 == 0) return pick(kEdgeCoordinates);
    return static_cast<std::int32_t>(random() % 340) - 40;
  };
  std::vector<Shape> shapes = {
      {Kind::kLine, 30, kMin, 31, kMax, 1},
      {Kind::kLine, 20, 500, 10, -5, 0},
      {Kind::kLine, 40, -5, 50, 300, 0},
      {Kind::kLine, 300, 20, -5, 40, 1},
      {Kind::kLine, 30, 300, 31, -300, 4},
      {Kind::kLine, -500, 30, 500, 30, 150},
      {Kind::kRectangle, 5, 5, 56, 168, 3},
      {Kind::kRectangle, -1, -1, 62, 174, 0},
      {Kind::kEllipse, 5, 5, 56, 168, 2},
      {Kind::kEllipse, -200, 100, 300, 400, 0},
      // A box as wide as the tall picture but not as high, then a flood.
      {Kind::kRectangle, -1, -1, 62, 100, 0},
      {Kind::kLine, 5, 5, 5, 6, kMax},
  };
  for (int i = 0; i < 400; ++i) {
    const Kind kind = static_cast<Kind>(random() % 3);
    const std::int32_t x1 = coordinate();
    const std::int32_t y1 = coordinate();
    const std::int32_t x2 = coordinate();
    shapes.push_back({kind, x1, y1, x2, coordinate(), pick(kWidths)});
  }
  return shapes;
}

const std::vector<Shape> kShapes = Shapes();

// The brush fills a box in one word and the pen outlines it in another,
// drawn by the rasterisers directly onto the picture.
void Draw(image::Image& picture, const Shape& shape) {
  const surface::PixelGrid grid{picture.pixels.data(), picture.width, picture.height};
  constexpr std::uint32_t kFill = 0xFF00FF00u;
  constexpr std::uint32_t kPen = 0xFF0000FFu;
  const surface::RasterPoint from{shape.x1, shape.y1};
  const surface::RasterPoint to{shape.x2, shape.y2};
  const surface::PixelBox box{shape.x1, shape.y1, shape.x2, shape.y2};
  switch (shape.kind) {
    case Kind::kLine:
      if (shape.width <= 1) {
        surface::DrawThinLine(grid, from, to, kPen);
      } else {
        surface::DrawWideLine(grid, from, to, shape.width, kPen);
      }
      break;
    case Kind::kRectangle:
      surface::FillBox(grid, box, kFill);
      surface::DrawBoxOutline(grid, box, shape.width, kPen);
      break;
    case Kind::kEllipse:
      surface::FillEllipse(grid, box, kFill);
      surface::DrawEllipseOutline(grid, box, shape.width, kPen);
      break;
  }
}

// Where the small picture differs from the top-left of the large one, or "".
std::string CropDifference(const std::uint32_t* small, int width, int height,
                           const std::uint32_t* large, int largeWidth) {
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t smallWord = small[y * width + x];
      const std::uint32_t largeWord = large[y * largeWidth + x];
      if (smallWord != largeWord) {
        return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
               std::to_string(smallWord) + " on the small picture, " + std::to_string(largeWord) +
               " on the large one";
      }
    }
  }
  return "";
}

class PictureOfAnySize : public ::testing::TestWithParam<canvas::PictureSize> {};

TEST_P(PictureOfAnySize, EveryRasterRoutineDrawsTheCropOfALargerPicture) {
  const canvas::PictureSize size = GetParam();
  image::Image small = image::Image::Filled(size.width, size.height, 0);
  image::Image large = image::Image::Filled(kLarge, kLarge, 0);
  for (const Shape& shape : kShapes) {
    std::fill(small.pixels.begin(), small.pixels.end(), 0u);
    std::fill(large.pixels.begin(), large.pixels.end(), 0u);
    Draw(small, shape);
    Draw(large, shape);
    ASSERT_EQ(
        CropDifference(small.pixels.data(), size.width, size.height, large.pixels.data(), kLarge),
        "")
        << Describe(shape);
  }
}

// One sequence of calls on both surfaces, compared after every call: the
// surface's own shortcuts (a pen or box that covers the whole picture) must
// judge "whole" by the picture's own width and height.
TEST_P(PictureOfAnySize, DrawingSurfaceDrawsTheCropOfALargerSurface) {
  const canvas::PictureSize size = GetParam();
  surface::DrawingSurface small(size);
  surface::DrawingSurface large({kLarge, kLarge});
  ASSERT_EQ(small.Width(), size.width);
  ASSERT_EQ(small.Height(), size.height);
  std::uint32_t random = 0x123456;
  for (const Shape& shape : kShapes) {
    random = random * 2654435761u + 1;
    // The widest pen floods in white, which the surface skips where it knows
    // the picture is white already.
    const canvas::TColor colour = shape.width == kMax ? canvas::clWhite : random & 0xFFFFFFu;
    for (surface::DrawingSurface* surface : {&small, &large}) {
      surface->SetPenColour(colour);
      surface->SetPenWidth(shape.width);
      surface->MovePenTo(shape.x1, shape.y1);
      if (shape.kind == Kind::kLine) surface->DrawLineTo(shape.x2, shape.y2);
      if (shape.kind == Kind::kRectangle)
        surface->DrawRectangle(shape.x1, shape.y1, shape.x2, shape.y2);
      if (shape.kind == Kind::kEllipse)
        surface->DrawEllipse(shape.x1, shape.y1, shape.x2, shape.y2);
    }
    ASSERT_EQ(CropDifference(small.Pixels(), size.width, size.height, large.Pixels(), kLarge), "")
        << Describe(shape);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, PictureOfAnySize,
                         ::testing::Values(canvas::PictureSize{173, 61},
                                           canvas::PictureSize{61, 173}, canvas::PictureSize{1, 40},
                                           canvas::PictureSize{40, 1}),
                         [](const auto& size) {
                           return std::to_string(size.param.width) + "x" +
                                  std::to_string(size.param.height);
                         });

TEST(DrawingSurfaceSize, TheDefaultIsTheProgramsPicture) {
  const surface::DrawingSurface surface;
  EXPECT_EQ(surface.Width(), canvas::kPictureSize.width);
  EXPECT_EQ(surface.Height(), canvas::kPictureSize.height);
}

}  // namespace
}  // namespace zelva
