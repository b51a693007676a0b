/*
 * Encodes the finished picture or the storyboard sheet as PNG bytes.
 */
#include "image/png_codec.h"
#include "render/raster_picture.h"

namespace zelva::render {

std::vector<std::uint8_t> EncodePngPicture(RenderInput& input) {
  return EncodePng(RasterPictureOf(input));
}

}  // namespace zelva::render
