#pragma once

#include <string>

#include "render/raster_image.h"

namespace zelva::batch {

// Reads a PNG file, or an uncompressed 24- or 32-bit BMP file (what the window
// and zelva-render write), into pixel words 0xFFRRGGBB; transparent parts of
// a PNG are laid over white. Throws zelva::Exception naming the file and the
// cause.
render::RasterImage ReadPictureFile(const std::string& path);

// Whether the name ends in a suffix that ReadPictureFile reads.
bool IsPictureFileName(const std::string& path);

}  // namespace zelva::batch
