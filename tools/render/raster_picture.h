#pragma once

#include "image/image.h"
#include "render/render_input.h"

namespace zelva::render {

// The picture that raster formats write: the finished picture (kPictureSize),
// or the storyboard sheet when the options ask for one.
image::Image RasterPictureOf(RenderInput& input);

}  // namespace zelva::render
