#pragma once

#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "surface/drawing_surface.h"

namespace zelva::testing {

using Pixel = std::pair<int, int>;

inline constexpr canvas::TColor kRed = 0x000000FF;
inline constexpr canvas::TColor kBlue = 0x00FF0000;

// A copy of every pixel word, to tell whether the surface changed.
inline std::vector<std::uint32_t> PixelWords(const surface::DrawingSurface& surface) {
  return {surface.Pixels(), surface.Pixels() + std::size_t{700} * 700};
}

// The pixels that are not white.
inline std::set<Pixel> MarkedPixels(const surface::DrawingSurface& surface) {
  std::set<Pixel> marked;
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 700; ++x) {
      if (surface.PixelAt(x, y) != canvas::clWhite) marked.insert({x, y});
    }
  }
  return marked;
}

inline std::size_t CountColour(const surface::DrawingSurface& surface, canvas::TColor colour) {
  std::size_t count = 0;
  for (int y = 0; y < 700; ++y) {
    for (int x = 0; x < 700; ++x) count += surface.PixelAt(x, y) == colour ? 1u : 0u;
  }
  return count;
}

// A surface with a black one-pixel pen whose current point is `from`.
inline void StartAt(surface::DrawingSurface& surface, int x, int y, std::int32_t width = 0) {
  surface.SetPenWidth(width);
  surface.MovePenTo(x, y);
}

}  // namespace zelva::testing
