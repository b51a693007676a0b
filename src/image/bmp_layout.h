#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "image/image_codec.h"

namespace zelva::image {

// One colour channel of a pixel read as a little-endian number: where its
// bits are, and its value scaled to 0..255.
struct BmpChannel {
  std::uint32_t mask = 0;
  int shift = 0;

  std::uint32_t Of(std::uint32_t pixel) const;
};

// How a BMP file's pixels are stored.
enum class BmpStorage {
  kIndexed,  // 1, 2, 4 or 8 bits a pixel, each a number in the palette
  kDirect,   // 16, 24 or 32 bits a pixel, split into channels by masks
  kRle8,     // 8-bit palette numbers, run-length compressed
  kRle4,     // 4-bit palette numbers, run-length compressed
};

// What a BMP file's headers say about the pixels that follow them.
struct BmpLayout {
  std::uint64_t dataAt = 0;
  int width = 0;
  int height = 0;
  bool topDown = false;
  int bitsPerPixel = 0;
  BmpStorage storage = BmpStorage::kDirect;
  std::vector<std::uint32_t> palette;  // words 0xFFRRGGBB
  BmpChannel red, green, blue;
  BmpChannel alpha;  // mask 0: every pixel opaque

  // The bytes of one uncompressed row, padded to a multiple of four.
  std::size_t Stride() const {
    return (static_cast<std::size_t>(width) * static_cast<std::size_t>(bitsPerPixel) + 31) / 32 * 4;
  }
};

// Reads the file header, the information header of any Windows version (or
// OS/2's core header), the colour masks and the palette. Throws ImageError
// for what is no BMP, a kind it cannot read, a size beyond 16384 a side, or
// headers that contradict each other.
BmpLayout ReadBmpLayout(const EncodedBytes& bytes);

}  // namespace zelva::image
