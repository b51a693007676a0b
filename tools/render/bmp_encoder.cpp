/*
 * Draws the input as a raster picture and encodes it as BMP.
 */
#include "image/bmp_codec.h"
#include "render/raster_picture.h"

namespace zelva::render {

std::vector<std::uint8_t> EncodeBmpPicture(RenderInput& input) {
  return image::EncodeBmp(RasterPictureOf(input));
}

}  // namespace zelva::render
