/*
 * Encodes the raster picture as PNG, in indexed form when the options ask for the smallest file.
 */
#include "image/png_codec.h"
#include "render/raster_picture.h"

namespace zelva::render {

std::vector<std::uint8_t> EncodePngPicture(RenderInput& input) {
  const image::Image picture = RasterPictureOf(input);
  return input.Options().smallestPng ? image::EncodeIndexedPng(picture) : image::EncodePng(picture);
}

}  // namespace zelva::render
