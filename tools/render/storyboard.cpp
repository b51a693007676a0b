/*
 * Builds one sheet with a numbered picture for each of the first moves. BuildStoryboard paints a
 * white cairo sheet; then, move by move, cairo draws the frame and number, and PutHalfSize writes
 * the shrunken replay directly into the sheet's memory. Both take their place from
 * StoryboardCellOf, so frame and picture fit together. ImageOf copies the finished sheet out.
 */
#include "render/storyboard.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "common/exception.h"
#include "render/cairo_handles.h"
#include "surface/surface_canvas.h"

namespace zelva::render {

namespace {

constexpr int kMargin = 12;
constexpr int kLabelHeight = 30;
constexpr int kFontSize = 20;
constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// Half size without losing one-pixel lines: each 2 x 2 block becomes its
// first pixel of ink, or white when it has none.
void PutHalfSize(const surface::DrawingSurface& picture, cairo_surface_t* sheet,
                 StoryboardCell cell) {
  unsigned char* data = cairo_image_surface_get_data(sheet);
  const int stride = cairo_image_surface_get_stride(sheet);
  const std::uint32_t* pixels = picture.Pixels();
  for (int y = 0; y < kStoryboardPictureHeight; ++y) {
    // The stride counts bytes, so the row is found on the byte pointer before the cast to pixels.
    auto* row = reinterpret_cast<std::uint32_t*>(data + std::ptrdiff_t{cell.top + y} * stride);
    for (int x = 0; x < kStoryboardPictureWidth; ++x) {
      // For x = 3, y = 2 the block starts at column 6 of row 4 and covers columns 6 and 7 of rows
      // 4 and 5. Taking one of its pixels, not their average, adds no new colours.
      const std::uint32_t* block =
          pixels + std::size_t(2 * y) * surface::DrawingSurface::kWidth + 2 * x;
      const std::uint32_t choices[] = {block[0], block[1], block[surface::DrawingSurface::kWidth],
                                       block[surface::DrawingSurface::kWidth + 1]};
      const auto* ink = std::find_if(std::begin(choices), std::end(choices),
                                     [](std::uint32_t p) { return p != kWhite; });
      row[cell.left + x] = ink == std::end(choices) ? kWhite : *ink;
    }
  }
}

void PutFrameAndNumber(cairo_t* cairo, StoryboardCell cell, std::int32_t move) {
  cairo_set_source_rgb(cairo, 0.6, 0.6, 0.6);
  cairo_set_line_width(cairo, 1);
  // A line one unit wide is centred on its path, so the half-pixel offset makes it fill exactly
  // the ring of pixels around the picture, which PutHalfSize does not overwrite.
  cairo_rectangle(cairo, cell.left - 0.5, cell.top - 0.5, kStoryboardPictureWidth + 1,
                  kStoryboardPictureHeight + 1);
  cairo_stroke(cairo);
  cairo_set_source_rgb(cairo, 0, 0, 0);
  cairo_move_to(cairo, cell.left, cell.top - 8);
  cairo_show_text(cairo, std::to_string(move).c_str());
}

surface::DrawingSurface StepPicture(const RenderInput& input, std::int32_t move) {
  surface::DrawingSurface picture;
  // Each move starts from a cleared surface, so that nothing of the step before, such as its
  // marker, stays in the picture.
  picture.ClearSurface();
  surface::SurfaceCanvas canvas(picture);
  input.Replay(canvas, {move, true, {}});
  return picture;
}

image::Image ImageOf(cairo_surface_t* sheet) {
  cairo_surface_flush(sheet);
  image::Image image{
      cairo_image_surface_get_width(sheet), cairo_image_surface_get_height(sheet), {}};
  image.pixels.resize(std::size_t(image.width) * std::size_t(image.height));
  const unsigned char* data = cairo_image_surface_get_data(sheet);
  const int stride = cairo_image_surface_get_stride(sheet);
  for (int y = 0; y < image.height; ++y) {
    // Copied row by row, as cairo's stride may be longer than the pixels of a row.
    std::memcpy(image.Row(y), data + std::ptrdiff_t{y} * stride,
                std::size_t(image.width) * sizeof(std::uint32_t));
    for (int x = 0; x < image.width; ++x) image.Row(y)[x] |= 0xFF000000u;  // RGB24 leaves it 0
  }
  return image;
}

}  // namespace

// Moves count from 1 and fill the sheet row by row. Move 6 has index 5, so column 1 of row 1: one
// picture and one margin to the right of move 5.
StoryboardCell StoryboardCellOf(std::int32_t move) {
  const int index = move - 1;
  return {kMargin + index % kStoryboardColumns * (kStoryboardPictureWidth + kMargin),
          kMargin + kLabelHeight +
              index / kStoryboardColumns * (kLabelHeight + kStoryboardPictureHeight + kMargin)};
}

image::Image BuildStoryboard(RenderInput& input, std::int32_t moves) {
  const int columns = std::min<int>(moves, kStoryboardColumns);
  // Rounds up: 4 moves need one row, 5 need two.
  const int rows = (moves + kStoryboardColumns - 1) / kStoryboardColumns;
  const CairoSurface sheet(cairo_image_surface_create(
      CAIRO_FORMAT_RGB24, kMargin + columns * (kStoryboardPictureWidth + kMargin),
      kMargin + rows * (kLabelHeight + kStoryboardPictureHeight + kMargin)));
  const CairoContext cairo(cairo_create(sheet.get()));
  cairo_set_source_rgb(cairo.get(), 1, 1, 1);
  cairo_paint(cairo.get());
  cairo_select_font_face(cairo.get(), "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                         CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cairo.get(), kFontSize);
  for (std::int32_t move = 1; move <= moves; ++move) {
    PutFrameAndNumber(cairo.get(), StoryboardCellOf(move), move);
    // Cairo must finish its pending drawing before the pixels are written behind its back, and be
    // told afterwards that they changed.
    cairo_surface_flush(sheet.get());
    PutHalfSize(StepPicture(input, move), sheet.get(), StoryboardCellOf(move));
    cairo_surface_mark_dirty(sheet.get());
  }
  // A cairo context keeps its first error, so its status is not asked for after each drawing call.
  if (cairo_status(cairo.get()) != CAIRO_STATUS_SUCCESS) {
    throw common::Exception(std::string("Storyboard failed: ") +
                            cairo_status_to_string(cairo_status(cairo.get())));
  }
  return ImageOf(sheet.get());
}

}  // namespace zelva::render
