#pragma once

#include <string>

#include "image/bmp_codec.h"
#include "image/image_codec.h"

namespace zelva::image {

// Whether the file's own name ends in a suffix of the raster codecs' table
// (.png, .bmp, .dib, in any case).
bool IsImageFileName(const std::string& path);

// Reads the PNG or BMP file that the suffix names (a BMP for any other). Only a regular file is
// read, opened without waiting (a FIFO never blocks it), and only the parts
// its decoder asks for. Throws zelva::Exception "Cannot read picture PATH:
// CAUSE", or what `checkSize` throws.
Image ReadImageFile(const std::string& path, const ImageSizeCheck& checkSize);

// Writes the picture to `path` in the format of `encode`, a BMP unless told:
// a failed save leaves an existing file exactly as it was. Throws
// zelva::FileError: "Cannot create file PATH" or "Stream write error".
void SavePicture(const std::string& path, const Image& picture, ImageEncoder encode = EncodeBmp);

}  // namespace zelva::image
