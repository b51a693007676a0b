#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace zelva::surface {

// A pixel position; 64 bits so that differences of 32-bit coordinates fit.
struct RasterPoint {
  std::int64_t x = 0;
  std::int64_t y = 0;
};

// A writable view of a picture's pixel words: `width` words per row, top row
// first. Every writer clips against the picture first, so any 64-bit
// coordinate may be passed in.
struct PixelGrid {
  std::uint32_t* words;
  std::int64_t width;
  std::int64_t height;
  // y * width for every row y, when the grid's owner keeps them (or null):
  // a thin line along rows then loads its rows' starts instead of
  // multiplying them out.
  const std::int64_t* rowStarts = nullptr;

  bool RowInside(std::int64_t y) const { return y >= 0 && y < height; }

  // Sets columns xFrom..xTo (both included) of row y.
  void FillSpan(std::int64_t y, std::int64_t xFrom, std::int64_t xTo, std::uint32_t word) const {
    if (!RowInside(y)) return;
    const std::int64_t first = std::max<std::int64_t>(xFrom, 0);
    const std::int64_t last = std::min<std::int64_t>(xTo, width - 1);
    if (first > last) return;
    std::fill(words + Index(first, y), words + Index(last, y) + 1, word);
  }

 private:
  std::size_t Index(std::int64_t x, std::int64_t y) const {
    return static_cast<std::size_t>(y * width + x);
  }
};

// A pen colour 0x00BBGGRR as the opaque pixel word 0xFFRRGGBB.
constexpr std::uint32_t PixelWordOf(std::uint32_t colour) {
  return 0xFF000000u | ((colour & 0xFFu) << 16) | (colour & 0xFF00u) | ((colour >> 16) & 0xFFu);
}

// A pixel word 0xFFRRGGBB as the colour 0x00BBGGRR.
constexpr std::uint32_t ColourOfPixelWord(std::uint32_t word) {
  return ((word >> 16) & 0xFFu) | (word & 0xFF00u) | ((word & 0xFFu) << 16);
}

inline constexpr std::uint32_t kBrushWord = 0xFFFFFFFFu;

// Wide pens (width >= 2) cover the pixels whose sample point lies inside the
// shape. The sample point is the pixel centre (x, y) for odd widths and
// (x + 1/2, y + 1/2) for even widths, so a band of width w centred on a pixel
// row covers exactly w rows: the odd band is symmetric, and the even band
// reaches one row further up and left than down and right.
template <typename Real>
Real SampleOffset(std::int64_t width) {
  return Real(width % 2 == 0 ? 0.5 : 0.0);
}

}  // namespace zelva::surface
