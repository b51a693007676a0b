#include "render/picture_encoders.h"
#include "surface/picture_file.h"

namespace zelva::render {

std::vector<std::uint8_t> EncodeBmpPicture(RenderInput& input) {
  const RasterImage image = RasterPictureOf(input);
  return EncodeBmp(image.pixels.data(), image.width, image.height);
}

}  // namespace zelva::render
