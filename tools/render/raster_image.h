#pragma once

#include <cstdint>
#include <vector>

namespace zelva::render {

// A picture of any size as row-major pixel words 0xFFRRGGBB, top row first,
// the layout of DrawingSurface::Pixels.
struct RasterImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;

  std::uint32_t* Row(int y) { return pixels.data() + Offset(0, y); }
  const std::uint32_t* Row(int y) const { return pixels.data() + Offset(0, y); }
  std::size_t Offset(int x, int y) const {
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
           static_cast<std::size_t>(x);
  }
};

}  // namespace zelva::render
