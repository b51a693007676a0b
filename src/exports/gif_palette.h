#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <vector>

#include "surface/drawing_surface.h"

namespace zelva::exports {

// The colours of an animation's frames as indices into one table of at most
// 256 colours: exact when the drawing uses no more, otherwise the nearest of
// a fixed table of 6 reds x 7 greens x 6 blues (white and black exact). When
// a slot is left over, it is the transparent index that frames use for the
// pixels they leave as they were.
class GifPalette {
 public:
  static constexpr std::size_t kMostColours = 256;

  explicit GifPalette(const std::set<canvas::TColor>& colours);

  bool Exact() const { return exact_; }
  // The table as pixel words 0xFFRRGGBB; its size is a power of two.
  const std::vector<std::uint32_t>& Table() const { return table_; }
  std::optional<std::uint8_t> TransparentIndex() const { return transparent_; }
  std::uint8_t IndexOf(std::uint32_t pixel) const;

 private:
  void Remember(std::uint32_t pixel, std::uint8_t index);

  // Open addressing over the pixel words of an exact table: far quicker per
  // pixel than a general hash map.
  static constexpr std::size_t kSlots = 1024;
  struct Slot {
    std::uint32_t pixel = 0;  // 0 is never a pixel word: their top byte is 0xFF
    std::uint8_t index = 0;
  };

  bool exact_;
  std::vector<std::uint32_t> table_;
  std::optional<std::uint8_t> transparent_;
  std::array<Slot, kSlots> slots_{};
};

}  // namespace zelva::exports
