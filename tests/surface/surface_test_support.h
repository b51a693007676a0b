#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

#include "surface/drawing_surface.h"

namespace zelva::testing {

using Pixel = std::pair<int, int>;

inline constexpr TColor kRed = 0x000000FF;
inline constexpr TColor kBlue = 0x00FF0000;

// FNV-1a over every pixel word, top row first.
inline std::uint64_t HashPixels(const DrawingSurface& surface) {
  std::uint64_t hash = 14695981039346656037ull;
  const std::uint32_t* words = surface.Pixels();
  for (std::size_t i = 0; i < std::size_t{700} * 700; ++i) {
    for (int byte = 0; byte < 4; ++byte) {
      hash ^= (words[i] >> (8 * byte)) & 0xFFu;
      hash *= 1099511628211ull;
    }
  }
  return hash;
}

// The pixels that are not white.
inline std::set<Pixel> MarkedPixels(const DrawingSurface& surface) {
  std::set<Pixel> marked;
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 700; ++x) {
      if (surface.PixelAt(x, y) != clWhite) marked.insert({x, y});
    }
  }
  return marked;
}

inline std::size_t CountColour(const DrawingSurface& surface, TColor colour) {
  std::size_t count = 0;
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 700; ++x) count += surface.PixelAt(x, y) == colour ? 1u : 0u;
  }
  return count;
}

// A surface with a black one-pixel pen whose current point is `from`.
inline void StartAt(DrawingSurface& surface, int x, int y, std::int32_t width = 0) {
  surface.SetPenWidth(width);
  surface.MovePenTo(x, y);
}

}  // namespace zelva::testing
