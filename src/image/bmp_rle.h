#pragma once

#include <cstdint>
#include <vector>

#include "image/bmp_layout.h"

namespace zelva::image {

// The palette numbers of a run-length compressed BMP (RLE8 or RLE4), one
// byte a pixel, the rows in the file's order. Pixels that the runs skip
// (by a jump or an early end of row) are colour 0, those past the picture's
// edge are dropped. Throws ImageError when the data end before the picture.
std::vector<std::uint8_t> ExpandBmpRle(const std::vector<std::uint8_t>& data,
                                       const BmpLayout& layout);

}  // namespace zelva::image
