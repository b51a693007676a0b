#pragma once

#include <cstdint>

#include "surface/pixel_grid.h"

namespace zelva::surface {

// The pixel box of a rectangle or ellipse: columns x1..x2-1, rows y1..y2-1.
struct PixelBox {
  std::int64_t x1 = 0;
  std::int64_t y1 = 0;
  std::int64_t x2 = 0;
  std::int64_t y2 = 0;

  bool Empty() const { return x2 <= x1 || y2 <= y1; }
};

void FillBox(const PixelGrid& grid, const PixelBox& box, std::uint32_t word);

// The box's boundary drawn with a pen of `width`: columns x1 and x2-1 and
// rows y1 and y2-1 for widths 0 and 1, else a band that wide centred on them.
void DrawBoxOutline(const PixelGrid& grid, const PixelBox& box, std::int64_t width,
                    std::uint32_t word);

// The inside of the ellipse inscribed in the box, its ring included.
void FillEllipse(const PixelGrid& grid, const PixelBox& box, std::uint32_t word);

// The outline of the ellipse inscribed in the box: for widths 0 and 1 a
// closed connected one-pixel ring, else the band between the ellipse grown
// and shrunk by width / 2.
void DrawEllipseOutline(const PixelGrid& grid, const PixelBox& box, std::int64_t width,
                        std::uint32_t word);

// The same two computed in `Real`, long double (the x87's extended format) or
// exact::SoftExtended; the functions above use RasterReal. Both are built
// into every program so that one can be checked against the other.
template <typename Real>
void FillEllipseIn(const PixelGrid& grid, const PixelBox& box, std::uint32_t word);
template <typename Real>
void DrawEllipseOutlineIn(const PixelGrid& grid, const PixelBox& box, std::int64_t width,
                          std::uint32_t word);

}  // namespace zelva::surface
