#pragma once

#include <string>

#include "image/image.h"

namespace zelva::testing {

// An 8-bit RGB PNG file as opaque pixel words; throws std::runtime_error.
image::Image ReadPng(const std::string& path);

// The picture as an 8-bit RGB PNG file (the words' top byte is not kept);
// makes the file's folder when missing; throws std::runtime_error.
void WritePng(const std::string& path, const image::Image& picture);

}  // namespace zelva::testing
