#pragma once

#include <cstdint>
#include <vector>

#include "image/image_codec.h"

namespace zelva::image {

// The picture as an 8-bit RGB PNG (the words' top byte is not kept),
// compressed at zlib's fastest level.
std::vector<std::uint8_t> EncodePng(const Image& image);

// The picture as a palette PNG of 1, 2, 4 or 8 bits a pixel at zlib's
// default level when it has at most 256 colours (a fraction of the bytes,
// the same pixels), and as EncodePng writes it otherwise. For one picture
// written on its own; a batch of a class's pictures keeps the faster writer.
std::vector<std::uint8_t> EncodeIndexedPng(const Image& image);

// A PNG of any kind; transparent parts are laid over white.
Image DecodePng(const EncodedBytes& bytes, const ImageSizeCheck& checkSize);

}  // namespace zelva::image
