#pragma once

#include <cstddef>
#include <cstdint>

#include "image/image.h"

namespace zelva::testing {

// How two pictures of one size differ: how many pixels, and the first of
// them in reading order (top row first).
struct PictureDifference {
  std::size_t count = 0;
  int x = 0;
  int y = 0;
  std::uint32_t expected = 0;
  std::uint32_t actual = 0;
};

PictureDifference ComparePictures(const image::Image& expected, const image::Image& actual);

// The colours of a difference picture. Ink is any colour but white.
inline constexpr std::uint32_t kDiffSameInk = 0xFFC8C8C8u;       // light grey
inline constexpr std::uint32_t kDiffOnlyExpected = 0xFFE00000u;  // red: ink gone missing
inline constexpr std::uint32_t kDiffOnlyActual = 0xFF0000E0u;    // blue: ink added
inline constexpr std::uint32_t kDiffOtherInk = 0xFFFF9900u;      // orange: ink of another colour
inline constexpr const char* kDiffLegend =
    "light grey: the same ink in both, red: ink only in the expected picture, "
    "blue: ink only in the actual picture, orange: ink of another colour";

// A picture of where two pictures of one size differ, in the colours above;
// white where both are white.
image::Image DiffPicture(const image::Image& expected, const image::Image& actual);

}  // namespace zelva::testing
