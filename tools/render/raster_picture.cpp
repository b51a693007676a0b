#include "render/raster_picture.h"
#include "render/storyboard.h"

namespace zelva::render {

image::Image RasterPictureOf(RenderInput& input) {
  if (input.Options().storyboardMoves) {
    input.CompleteTrace();  // the trace is of the replay as asked, not of the steps
    return BuildStoryboard(input, *input.Options().storyboardMoves);
  }
  return input.FinalPicture().Picture();
}

}  // namespace zelva::render
