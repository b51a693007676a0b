/*
 * Shrinks a picture by taking one pixel from each square block of the original.
 */
#include "batch/thumbnail.h"

#include <algorithm>

namespace zelva::batch {

namespace {

constexpr int kFactor = 4;

// The sum of the three low bytes, from 0 to 765; the top byte does not count. 0xFF0000 gives 255.
unsigned Brightness(std::uint32_t pixel) {
  return ((pixel >> 16) & 0xFFu) + ((pixel >> 8) & 0xFFu) + (pixel & 0xFFu);
}

// The start pixel must lie inside the image. Blocks at the right and bottom edges are cut short,
// and on a tie the earlier pixel stays.
std::uint32_t DarkestOfBlock(const image::Image& image, int left, int top) {
  std::uint32_t darkest = image.pixels[image.Offset(left, top)];
  const int right = std::min(left + kFactor, image.width);
  const int bottom = std::min(top + kFactor, image.height);
  for (int y = top; y < bottom; ++y) {
    for (int x = left; x < right; ++x) {
      const std::uint32_t pixel = image.pixels[image.Offset(x, y)];
      if (Brightness(pixel) < Brightness(darkest)) darkest = pixel;
    }
  }
  return darkest;
}

}  // namespace

image::Image QuarterSize(const image::Image& image) {
  image::Image small;
  // Rounded up, so a width of 10 gives 3, the last block covering columns 8 and 9.
  small.width = (image.width + kFactor - 1) / kFactor;
  small.height = (image.height + kFactor - 1) / kFactor;
  small.pixels.resize(static_cast<std::size_t>(small.width) *
                      static_cast<std::size_t>(small.height));
  for (int y = 0; y < small.height; ++y) {
    for (int x = 0; x < small.width; ++x) {
      small.pixels[small.Offset(x, y)] = DarkestOfBlock(image, x * kFactor, y * kFactor);
    }
  }
  return small;
}

}  // namespace zelva::batch
