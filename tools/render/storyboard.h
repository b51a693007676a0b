#pragma once

#include "canvas/picture_size.h"
#include "image/image.h"
#include "render/render_input.h"

namespace zelva::render {

// The worksheet "what will the turtle draw next?": the pictures after moves
// 1 .. K as the step button shows them (marker and all), each at half size
// under its move number, four to a row, on a white sheet.
image::Image BuildStoryboard(RenderInput& input, std::int32_t moves);

// Layout of the sheet, for callers that look at one picture of it.
struct StoryboardCell {
  int left;
  int top;
};
inline constexpr int kStoryboardColumns = 4;
inline constexpr int kStoryboardPictureWidth = canvas::kPictureSize.width / 2;
inline constexpr int kStoryboardPictureHeight = canvas::kPictureSize.height / 2;
StoryboardCell StoryboardCellOf(std::int32_t move);

}  // namespace zelva::render
