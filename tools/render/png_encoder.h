#pragma once

#include <cstdint>
#include <vector>

#include "surface/drawing_surface.h"

namespace zelva::render {

// The whole picture as the bytes of an 8-bit RGB PNG file.
std::vector<std::uint8_t> EncodePng(const DrawingSurface& surface);

}  // namespace zelva::render
