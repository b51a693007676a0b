#pragma once

#include <cstdint>
#include <vector>

#include "image/image_codec.h"

namespace zelva {

// The picture as an 8-bit RGB PNG (the words' top byte is not kept),
// compressed at zlib's fastest level.
std::vector<std::uint8_t> EncodePng(const Image& image);

// A PNG of any kind; transparent parts are laid over white.
Image DecodePng(const EncodedBytes& bytes, const ImageSizeCheck& checkSize);

}  // namespace zelva
