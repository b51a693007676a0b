#pragma once

#include <functional>
#include <string>

#include "render/raster_image.h"

namespace zelva::batch {

// Called with a picture's width and height, read from its header before
// anything else; throws to refuse the picture.
using PictureSizeCheck = std::function<void(int width, int height)>;

// Reads a PNG file, or an uncompressed 24- or 32-bit BMP file (what the window
// and zelva-render write), into pixel words 0xFFRRGGBB; transparent parts of
// a PNG are laid over white. Only a regular file is read, opened without
// waiting (a FIFO never blocks it), and no more of it than its header
// promises. Throws zelva::Exception naming the file and the cause.
render::RasterImage ReadPictureFile(const std::string& path, const PictureSizeCheck& checkSize);

// Whether the name ends in a suffix that ReadPictureFile reads.
bool IsPictureFileName(const std::string& path);

}  // namespace zelva::batch
