#pragma once

#include <cstdint>
#include <vector>

#include "image/image.h"
#include "render/render_input.h"

namespace zelva::render {

// The encoders of the table of formats, one file each.
std::vector<std::uint8_t> EncodeBmpPicture(RenderInput& input);
std::vector<std::uint8_t> EncodePngPicture(RenderInput& input);
std::vector<std::uint8_t> EncodeSvgPicture(RenderInput& input);
std::vector<std::uint8_t> EncodePdfPicture(RenderInput& input);
std::vector<std::uint8_t> EncodeGifPicture(RenderInput& input);

// The picture that raster formats write: the finished picture (kPictureSize),
// or the storyboard sheet when the options ask for one.
Image RasterPictureOf(RenderInput& input);

}  // namespace zelva::render
