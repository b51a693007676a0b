#pragma once

#include <cstdint>
#include <vector>

#include "render/raster_image.h"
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
RasterImage RasterPictureOf(RenderInput& input);

// Any raster image as the bytes of an 8-bit RGB PNG file; throws zelva::Exception.
std::vector<std::uint8_t> EncodePng(const RasterImage& image);

}  // namespace zelva::render
