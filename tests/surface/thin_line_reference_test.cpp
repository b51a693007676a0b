// The thin line's clip-once stepping against the rule worked pixel by pixel:
// every step's minor offset computed afresh in 128 bits and each pixel tested
// against the grid. Random lines on grids of a few shapes, near the grid, far
// off it and between the 32-bit limits; a single pixel apart fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <vector>

#include "surface/line_raster.h"

namespace zelva {
namespace {

__extension__ using Int128 = __int128;

Int128 FloorOf(Int128 numerator, Int128 denominator) {
  Int128 quotient = numerator / denominator;
  if (numerator % denominator != 0 && numerator < 0) --quotient;
  return quotient;
}

// One pixel per major step; the minor offset is the nearest whole number to
// minorDelta * i / steps, the smaller on a tie. Steps are walked only where
// the major coordinate is on the grid, so lines 2^32 long stay quick.
void ReferenceThinLine(const surface::PixelGrid& grid, surface::RasterPoint from,
                       surface::RasterPoint to, std::uint32_t word) {
  const std::int64_t dx = to.x - from.x;
  const std::int64_t dy = to.y - from.y;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const std::int64_t majorDelta = xMajor ? dx : dy;
  const std::int64_t minorDelta = xMajor ? dy : dx;
  const std::int64_t steps = std::llabs(majorDelta);
  const std::int64_t major0 = xMajor ? from.x : from.y;
  const std::int64_t minor0 = xMajor ? from.y : from.x;
  const std::int64_t majorSize = xMajor ? grid.width : grid.height;
  const std::int64_t direction = majorDelta > 0 ? 1 : -1;
  for (std::int64_t major = 0; major < majorSize; ++major) {
    const std::int64_t i = (major - major0) * direction;
    if (i < 0 || i >= steps) continue;
    const Int128 offset = FloorOf(Int128{2 * minorDelta} * i + steps - 1, Int128{2} * steps);
    const Int128 minor = minor0 + offset;
    const std::int64_t x = xMajor ? major : static_cast<std::int64_t>(minor);
    const std::int64_t y = xMajor ? static_cast<std::int64_t>(minor) : major;
    if (minor >= 0 && minor < (xMajor ? grid.height : grid.width)) {
      grid.words[y * grid.width + x] = word;
    }
  }
}

class RandomLines {
 public:
  explicit RandomLines(std::uint64_t seed) : random_(seed) {}

  // Mostly near the grid or on it, some far off it, some anywhere in 32
  // bits, some at the limits themselves.
  surface::RasterPoint Point(std::int64_t width, std::int64_t height) {
    switch (random_() % 8) {
      case 4:
      case 5:
        return {Between(0, width - 1), Between(0, height - 1)};
      case 0:
        return {Any32(), Any32()};
      case 1:
        return {Between(-100000, 100000), Between(-3, height + 3)};
      case 2:
        return {Between(-3, width + 3), Between(-100000, 100000)};
      case 3:
        return {Pick(INT32_MIN, INT32_MAX), Between(-2, height + 2)};
      default:
        return {Between(-20, width + 20), Between(-20, height + 20)};
    }
  }

  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(random_() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  std::int64_t Any32() { return static_cast<std::int32_t>(random_()); }
  std::int64_t Pick(std::int64_t a, std::int64_t b) { return random_() % 2 == 0 ? a : b; }

  std::mt19937_64 random_;
};

// Each line is drawn on a plain grid and on one that keeps its row starts,
// which lines along rows walk by a different path.
TEST(ThinLineReference, RandomLinesSetExactlyTheReferencePixels) {
  RandomLines lines(30);
  const std::vector<std::pair<std::int64_t, std::int64_t>> shapes = {
      {37, 23}, {23, 37}, {1, 9}, {9, 1}, {64, 64}};
  for (const auto& [width, height] : shapes) {
    std::vector<std::uint32_t> drawn(static_cast<std::size_t>(width * height));
    std::vector<std::uint32_t> listed(drawn.size());
    std::vector<std::uint32_t> expected(drawn.size());
    std::vector<std::int64_t> rowStarts;
    for (std::int64_t y = 0; y < height; ++y) rowStarts.push_back(y * width);
    const surface::PixelGrid drawnGrid{drawn.data(), width, height};
    const surface::PixelGrid listedGrid{listed.data(), width, height, rowStarts.data()};
    const surface::PixelGrid expectedGrid{expected.data(), width, height};
    for (int i = 0; i < 200000; ++i) {
      std::fill(drawn.begin(), drawn.end(), 0u);
      std::fill(listed.begin(), listed.end(), 0u);
      std::fill(expected.begin(), expected.end(), 0u);
      const surface::RasterPoint from = lines.Point(width, height);
      const surface::RasterPoint to = lines.Point(width, height);
      surface::DrawThinLine(drawnGrid, from, to, 1u);
      surface::DrawThinLine(listedGrid, from, to, 1u);
      ReferenceThinLine(expectedGrid, from, to, 1u);
      ASSERT_EQ(drawn, expected) << "grid " << width << " x " << height << ", (" << from.x << ", "
                                 << from.y << ") to (" << to.x << ", " << to.y << ")";
      ASSERT_EQ(listed, expected) << "grid " << width << " x " << height << " with row starts, ("
                                  << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y
                                  << ")";
      // Each step moves along the major axis, so no pixel is set twice.
      ASSERT_EQ(surface::ThinLinePixelCount(drawnGrid, from, to),
                std::count(drawn.begin(), drawn.end(), 1u));
    }
  }
}

}  // namespace
}  // namespace zelva
