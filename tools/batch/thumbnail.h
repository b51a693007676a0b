#pragma once

#include "image/image.h"

namespace zelva::batch {

// The picture at a quarter of its width and height. Each 4 x 4 block keeps
// its darkest pixel rather than the average, so that a line one pixel wide
// stays a line of its own colour instead of fading to a tint.
image::Image QuarterSize(const image::Image& image);

}  // namespace zelva::batch
