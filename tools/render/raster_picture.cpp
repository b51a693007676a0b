#include "render/picture_encoders.h"

namespace zelva::render {

RasterImage RasterPictureOf(RenderInput& input) {
  const DrawingSurface& surface = input.FinalPicture();
  const std::uint32_t* pixels = surface.Pixels();
  const std::size_t count = std::size_t{DrawingSurface::kWidth} * DrawingSurface::kHeight;
  return RasterImage{DrawingSurface::kWidth, DrawingSurface::kHeight,
                     std::vector<std::uint32_t>(pixels, pixels + count)};
}

}  // namespace zelva::render
