#pragma once

#include <cstdint>
#include <vector>

#include "image/image_codec.h"

namespace zelva {

// The picture as a 32-bit bottom-up BMP: file header, BITMAPINFOHEADER, then
// the rows from the bottom one up, each pixel as blue, green, red, 0. This is
// what the window saves.
std::vector<std::uint8_t> EncodeBmp(const Image& image);

// An uncompressed 24- or 32-bit BMP (bottom-up, or top-down with a negative
// height) of at most 16384 pixels a side; reads the header, then only the
// pixel rows it describes.
Image DecodeBmp(const EncodedBytes& bytes, const ImageSizeCheck& checkSize);

}  // namespace zelva
