/*
 * Builds the colour table of an animation and turns pixel words into indices into it. The
 * constructor picks one of two ways and IndexOf follows it: up to 256 colours are listed in the
 * set's order and found through a hash table, more are rounded to a fixed grid by arithmetic
 * alone. The hash table is filled only during construction.
 */
#include "exports/gif_palette.h"

#include <cmath>

namespace zelva::exports {

namespace {

constexpr std::uint32_t kReds = 6, kGreens = 7, kBlues = 6;

std::uint32_t PixelOf(canvas::TColor colour) {
  return 0xFF000000u | (colour & 0xFFu) << 16 | (colour & 0xFF00u) | (colour >> 16 & 0xFFu);
}

// Nearest of evenly spaced levels: 128 with 6 levels gives 128 * 5 / 255 = 2.51, so level 3, which
// Channel turns back into 153.
std::uint32_t Level(std::uint32_t value, std::uint32_t levels) {
  return static_cast<std::uint32_t>(std::lround(value * (levels - 1) / 255.0));
}

std::uint32_t Channel(std::uint32_t level, std::uint32_t levels) {
  return static_cast<std::uint32_t>(std::lround(level * 255.0 / (levels - 1)));
}

std::uint32_t FixedIndexOf(std::uint32_t pixel) {
  return (Level(pixel >> 16 & 0xFF, kReds) * kGreens + Level(pixel >> 8 & 0xFF, kGreens)) * kBlues +
         Level(pixel & 0xFF, kBlues);
}

std::vector<std::uint32_t> FixedTable() {
  std::vector<std::uint32_t> table(GifPalette::kMostColours, 0xFF000000u);
  for (std::uint32_t r = 0; r < kReds; ++r) {
    for (std::uint32_t g = 0; g < kGreens; ++g) {
      for (std::uint32_t b = 0; b < kBlues; ++b) {
        table[(r * kGreens + g) * kBlues + b] =
            0xFF000000u | Channel(r, kReds) << 16 | Channel(g, kGreens) << 8 | Channel(b, kBlues);
      }
    }
  }
  return table;
}

std::size_t PowerOfTwoAtLeast(std::size_t count) {
  std::size_t size = 2;
  while (size < count) size *= 2;
  return size;
}

std::size_t SlotOf(std::uint32_t pixel, std::size_t slots) {
  // The mask works as a remainder only because the slot count is a power of two.
  return (pixel * 2654435761u) >> 8 & (slots - 1);
}

}  // namespace

GifPalette::GifPalette(const std::set<canvas::TColor>& colours)
    : exact_(colours.size() <= kMostColours) {
  if (!exact_) {
    table_ = FixedTable();
    // The grid takes indices 0 to 251, so 252 is the first one free.
    transparent_ = static_cast<std::uint8_t>(kReds * kGreens * kBlues);
    return;
  }
  for (const canvas::TColor colour : colours) {
    Remember(PixelOf(colour), static_cast<std::uint8_t>(table_.size()));
    table_.push_back(PixelOf(colour));
  }
  if (table_.size() < kMostColours) transparent_ = static_cast<std::uint8_t>(table_.size());
  // Five colours and the transparent index need 6 entries, padded with black to 8.
  table_.resize(PowerOfTwoAtLeast(table_.size() + (transparent_ ? 1 : 0)), 0xFF000000u);
}

void GifPalette::Remember(std::uint32_t pixel, std::uint8_t index) {
  // Linear probing ends because at most 256 of the 1024 slots are ever taken.
  std::size_t slot = SlotOf(pixel, kSlots);
  while (slots_[slot].pixel != 0) slot = (slot + 1) & (kSlots - 1);
  slots_[slot] = {pixel, index};
}

std::uint8_t GifPalette::IndexOf(std::uint32_t pixel) const {
  if (!exact_) return static_cast<std::uint8_t>(FixedIndexOf(pixel));
  // Every pixel of a frame is one of the colours surveyed; anything else
  // would find an empty slot and take index 0.
  for (std::size_t slot = SlotOf(pixel, kSlots);; slot = (slot + 1) & (kSlots - 1)) {
    if (slots_[slot].pixel == pixel || slots_[slot].pixel == 0) return slots_[slot].index;
  }
}

}  // namespace zelva::exports
