// Drives the picture decoders (BMP and PNG) over arbitrary bytes: each either
// refuses them with an ImageError or gives a picture whose pixels fill its
// size, every one opaque. Byte 0 picks the decoder (even: BMP, odd: PNG).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "fuzz_file.h"
#include "image/bmp_codec.h"
#include "image/png_codec.h"

namespace {

using zelva::fuzz::Check;

// Pictures of up to a million pixels keep each run small and fast.
void RefuseLarge(int width, int height) {
  if (static_cast<std::int64_t>(width) * height > (1 << 20))
    throw zelva::image::ImageError("large");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const zelva::image::MemoryBytes bytes(std::span<const std::uint8_t>(data + 1, size - 1));
  try {
    const zelva::image::Image image = data[0] % 2 == 0
                                          ? zelva::image::DecodeBmp(bytes, RefuseLarge)
                                          : zelva::image::DecodePng(bytes, RefuseLarge);
    Check(image.width > 0 && image.height > 0, "a picture without pixels was read");
    Check(image.pixels.size() ==
              static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
          "the pixels do not fill the picture");
    Check(std::all_of(image.pixels.begin(), image.pixels.end(),
                      [](std::uint32_t word) { return word >> 24 == 0xFF; }),
          "a pixel is not opaque");
  } catch (const zelva::image::ImageError&) {
  }
  return 0;
}
