#include "image/png_codec.h"
#include "render/raster_picture.h"

namespace zelva::render {

std::vector<std::uint8_t> EncodePngPicture(RenderInput& input) {
  const Image picture = RasterPictureOf(input);
  return input.Options().smallestPng ? EncodeIndexedPng(picture) : EncodePng(picture);
}

}  // namespace zelva::render
