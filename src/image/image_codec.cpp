/*
 * Bounds-checked reads from memory, the palette error and blending onto white, for the codecs to
 * share.
 */
#include "image/image_codec.h"

namespace zelva::image {

std::vector<std::uint8_t> MemoryBytes::Read(std::uint64_t offset, std::size_t count) const {
  // The size is subtracted only once offset is known to fit, since offset + count could wrap.
  if (offset > bytes_.size() || bytes_.size() - offset < count) {
    throw ImageError("the file ends before its pixels do");
  }
  const auto* first = bytes_.data() + offset;
  return std::vector<std::uint8_t>(first, first + count);
}

ImageError PixelPastPalette(std::size_t colours) {
  return ImageError("a pixel's colour number lies past the palette's " + std::to_string(colours) +
                    " colours");
}

std::uint32_t OverWhite(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  std::uint32_t opaque = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t channel = (pixel >> shift) & 0xFFu;
    // Adding 127 rounds to nearest: channel 0 at alpha 128 gives (0 + 32385 + 127) / 255 = 127.
    opaque |= ((channel * alpha + 255u * (255u - alpha) + 127u) / 255u) << shift;
  }
  return opaque;
}

}  // namespace zelva::image
