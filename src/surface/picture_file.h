#pragma once

#include <cstdint>
#include <vector>

#include "files/file_replacement.h"

namespace zelva {

// The picture as a 32-bit bottom-up BMP: file header, BITMAPINFOHEADER, then
// the rows from the bottom one up, each pixel as blue, green, red, 0.
// `pixels` holds width * height words 0xFFRRGGBB, top row first.
std::vector<std::uint8_t> EncodeBmp(const std::uint32_t* pixels, int width, int height);

}  // namespace zelva
