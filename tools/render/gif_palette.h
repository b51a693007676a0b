#pragma once

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

#include "surface/drawing_surface.h"

namespace zelva::render {

// The colours of an animation's frames as indices into one table of at most
// 256 colours: exact when the drawing uses no more, otherwise the nearest of
// a fixed table of 8 reds x 8 greens x 4 blues (white and black exact).
class GifPalette {
 public:
  explicit GifPalette(const std::set<TColor>& colours);

  bool Exact() const { return exact_; }
  // The table as pixel words 0xFFRRGGBB; its size is a power of two.
  const std::vector<std::uint32_t>& Table() const { return table_; }
  std::uint8_t IndexOf(std::uint32_t pixel);

 private:
  bool exact_;
  std::vector<std::uint32_t> table_;
  std::unordered_map<std::uint32_t, std::uint8_t> index_;
  std::uint32_t lastPixel_ = 0;
  std::uint8_t lastIndex_ = 0;
  bool haveLast_ = false;
};

}  // namespace zelva::render
