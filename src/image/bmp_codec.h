#pragma once

#include <cstdint>
#include <vector>

#include "image/image_codec.h"

namespace zelva::image {

// The picture as a 32-bit bottom-up BMP: file header, BITMAPINFOHEADER, then
// the rows from the bottom one up, each pixel as blue, green, red, 0. This is
// what the window saves.
std::vector<std::uint8_t> EncodeBmp(const Image& image);

// A BMP as Windows, OS/2 and paint programs write them: 1, 2, 4 or 8 bits a
// pixel through a palette (RLE8 and RLE4 compressed too), 16 or 32 bits with
// colour masks (alpha laid over white), 24 bits; bottom-up, or top-down with
// a negative height; at most 16384 pixels a side. Reads the headers, then
// only the pixels they describe. Throws ImageError with the cause in words.
Image DecodeBmp(const EncodedBytes& bytes, const ImageSizeCheck& checkSize);

}  // namespace zelva::image
