/*
 * Builds a colour table once, then maps pixels to its indices. Up to 256 colours are looked up;
 * with more, the index is computed from rounded red, green and blue levels, in the fixed table's
 * bit layout.
 */
#include "render/gif_palette.h"

#include <cmath>

namespace zelva::render {

namespace {

constexpr std::size_t kMostColours = 256;

// Swaps red and blue: TColor 0x0000FF, pure red, becomes 0xFFFF0000.
std::uint32_t PixelOf(TColor colour) {
  return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

// With 8 levels, 128 gives 128 * 7 / 255 = 3.51, so level 4, which Channel turns back into 146.
std::uint32_t Level(std::uint32_t value, std::uint32_t levels) {
  return static_cast<std::uint32_t>(std::lround(value * (levels - 1) / 255.0));
}

std::uint32_t Channel(std::uint32_t level, std::uint32_t levels) {
  return static_cast<std::uint32_t>(std::lround(level * 255.0 / (levels - 1)));
}

// 8 x 8 x 4 levels; index bits rrrgggbb.
std::vector<std::uint32_t> FixedTable() {
  std::vector<std::uint32_t> table(kMostColours);
  for (std::uint32_t i = 0; i < kMostColours; ++i) {
    table[i] =
        0xFF000000u | Channel(i >> 5, 8) << 16 | Channel(i >> 2 & 7, 8) << 8 | Channel(i & 3, 4);
  }
  return table;
}

// giflib takes only colour maps whose size is a power of two: 5 colours need 8 entries, one or
// none needs 2.
std::size_t PowerOfTwoAtLeast(std::size_t count) {
  std::size_t size = 2;
  while (size < count) size *= 2;
  return size;
}

}  // namespace

GifPalette::GifPalette(const std::set<TColor>& colours) : exact_(colours.size() <= kMostColours) {
  if (!exact_) {
    table_ = FixedTable();
    return;
  }
  for (const TColor colour : colours) {
    index_.emplace(PixelOf(colour), static_cast<std::uint8_t>(table_.size()));
    table_.push_back(PixelOf(colour));
  }
  table_.resize(PowerOfTwoAtLeast(table_.size()), 0xFF000000u);
}

std::uint8_t GifPalette::IndexOf(std::uint32_t pixel) {
  // haveLast_ keeps the initial lastPixel_ of 0 from counting as a pixel already seen.
  if (haveLast_ && pixel == lastPixel_) return lastIndex_;
  std::uint8_t index = 0;
  if (exact_) {
    const auto found = index_.find(pixel);
    index = found == index_.end() ? 0 : found->second;
  } else {
    index = static_cast<std::uint8_t>(Level(pixel >> 16 & 0xFF, 8) << 5 |
                                      Level(pixel >> 8 & 0xFF, 8) << 2 | Level(pixel & 0xFF, 4));
  }
  haveLast_ = true;
  lastPixel_ = pixel;
  lastIndex_ = index;
  return index;
}

}  // namespace zelva::render
