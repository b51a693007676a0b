/*
 * Serves a decoder's reads from memory as copies of the requested range.
 */
#include "image/image_codec.h"

namespace zelva {

std::vector<std::uint8_t> MemoryBytes::Read(std::uint64_t offset, std::size_t count) const {
  // Testing the offset first keeps the subtraction from wrapping.
  if (offset > bytes_.size() || bytes_.size() - offset < count) {
    throw ImageError("the file ends before its pixels do");
  }
  const auto* first = bytes_.data() + offset;
  return std::vector<std::uint8_t>(first, first + count);
}

}  // namespace zelva
