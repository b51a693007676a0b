#include "render/picture_encoders.h"
#include "render/storyboard.h"

namespace zelva::render {

RasterImage RasterPictureOf(RenderInput& input) {
  if (input.Options().storyboardMoves) {
    input.CompleteTrace();  // the trace is of the replay as asked, not of the steps
    return BuildStoryboard(input, *input.Options().storyboardMoves);
  }
  const DrawingSurface& surface = input.FinalPicture();
  const std::uint32_t* pixels = surface.Pixels();
  const std::size_t count = std::size_t{DrawingSurface::kWidth} * DrawingSurface::kHeight;
  return RasterImage{DrawingSurface::kWidth, DrawingSurface::kHeight,
                     std::vector<std::uint32_t>(pixels, pixels + count)};
}

}  // namespace zelva::render
