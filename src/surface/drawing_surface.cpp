/*
 * Keeps a picture as row-major 32-bit pixel words and turns pen and shape calls into rasteriser
 * calls on it. Each drawing call wraps the pixel buffer in a short-lived grid, paints through it
 * with the current pen, brings uniformWord_ up to date and notifies the listeners last, so they
 * see the finished state. uniformWord_ may be empty while the picture is in fact uniform, but must
 * never name a word that some pixel lacks, since wide lines skip painting on its strength.
 */
#include "surface/drawing_surface.h"

#include <algorithm>

#include "surface/line_raster.h"
#include "surface/pixel_grid.h"
#include "surface/shape_raster.h"

namespace zelva::surface {

namespace {

RasterPoint ToRaster(SurfacePoint point) {
  return {point.x, point.y};
}

// The grid borrows both buffers and owns nothing, so it must not outlive them or a change of their
// size.
PixelGrid GridOf(std::vector<std::uint32_t>& pixels, canvas::PictureSize size,
                 const std::vector<std::int64_t>& rowStarts) {
  return {pixels.data(), size.width, size.height, rowStarts.data()};
}

std::vector<std::int64_t> RowStartsOf(canvas::PictureSize size) {
  std::vector<std::int64_t> starts(static_cast<std::size_t>(size.height));
  for (std::size_t y = 0; y < starts.size(); ++y) {
    // The product is taken in 64 bits: with a width of 800, row 3 starts at word 2400.
    starts[y] = static_cast<std::int64_t>(y) * size.width;
  }
  return starts;
}

PixelBox BoxOf(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return {x1, y1, x2, y2};
}

struct ShapeRules {
  void (*fill)(const PixelGrid&, const PixelBox&, std::uint32_t);
  void (*outline)(const PixelGrid&, const PixelBox&, std::int64_t, std::uint32_t);
};

// The brush fills the inside first; a solid pen then draws the outline over it.
void DrawShape(ShapeRules rules, const PixelGrid& grid, const PixelBox& box,
               canvas::TPenStyle style, std::int32_t width, canvas::TColor colour) {
  rules.fill(grid, box, kBrushWord);
  if (style == canvas::TPenStyle::psSolid) rules.outline(grid, box, width, PixelWordOf(colour));
}

}  // namespace

DrawingSurface::DrawingSurface(canvas::PictureSize size)
    : size_(size),
      pixels_(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height),
              kBrushWord),
      rowStarts_(RowStartsOf(size)),
      uniformWord_(kBrushWord) {}

void DrawingSurface::SetPenStyle(canvas::TPenStyle style) {
  penStyle_ = style;
}

void DrawingSurface::SetPenWidth(std::int32_t width) {
  if (width >= 0) penWidth_ = width;
}

void DrawingSurface::SetPenColour(canvas::TColor colour) {
  penColour_ = colour;
}

void DrawingSurface::MovePenTo(std::int32_t x, std::int32_t y) {
  current_ = {x, y};
}

void DrawingSurface::DrawLineTo(std::int32_t x, std::int32_t y) {
  const SurfacePoint target{x, y};
  if (penStyle_ == canvas::TPenStyle::psSolid) {
    const PixelGrid grid = GridOf(pixels_, size_, rowStarts_);
    const std::uint32_t word = PixelWordOf(penColour_);
    // Widths 0 and 1 both take the thin path, which leaves out the target's own pixel; a line of
    // no length therefore sets nothing.
    if (penWidth_ <= 1) {
      DrawThinLine(grid, ToRaster(current_), ToRaster(target), word);
      uniformWord_.reset();
    } else {
      DrawWideLineTo(target, word);
    }
  }
  // Moved only after drawing, because DrawWideLineTo reads current_ as the line's start. A clear
  // pen also gets here, so it moves the point and notifies without painting.
  current_ = target;
  NotifyChanged();
}

void DrawingSurface::DrawWideLineTo(SurfacePoint target, std::uint32_t word) {
  const PixelGrid grid = GridOf(pixels_, size_, rowStarts_);
  if (!WideLineCoversGrid(grid, ToRaster(current_), ToRaster(target), penWidth_)) {
    DrawWideLine(grid, ToRaster(current_), ToRaster(target), penWidth_, word);
    // The line may have left other colours beside its own, so no single word is known any more.
    uniformWord_.reset();
  } else if (uniformWord_ != word) {
    std::fill(pixels_.begin(), pixels_.end(), word);
    uniformWord_ = word;
  }
}

void DrawingSurface::DrawRectangle(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                   std::int32_t y2) {
  const PixelBox box = BoxOf(x1, y1, x2, y2);
  DrawShape({FillBox, DrawBoxOutline}, GridOf(pixels_, size_, rowStarts_), box, penStyle_,
            penWidth_, penColour_);
  // The brush filled the whole picture when the box holds it and a thin
  // outline (its first and last columns and rows) lies outside it.
  const bool thinOutline = penStyle_ == canvas::TPenStyle::psClear || penWidth_ <= 1;
  // The comparisons are strict because the outline's last column is x2 - 1: at a width of 100, x2
  // = 100 would put it on column 99, inside the picture, while 101 puts it on column 100, outside.
  const bool holdsPicture = box.x1 < 0 && box.y1 < 0 && box.x2 > Width() && box.y2 > Height();
  uniformWord_ = thinOutline && holdsPicture ? std::optional(kBrushWord) : std::nullopt;
  NotifyChanged();
}

void DrawingSurface::DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                 std::int32_t y2) {
  DrawShape({FillEllipse, DrawEllipseOutline}, GridOf(pixels_, size_, rowStarts_),
            BoxOf(x1, y1, x2, y2), penStyle_, penWidth_, penColour_);
  uniformWord_.reset();
  NotifyChanged();
}

// Leaves the pen solid, black and of width 0, and the current point where it was; listeners are
// notified once, by DrawRectangle.
void DrawingSurface::ClearSurface() {
  SetPenStyle(canvas::TPenStyle::psSolid);
  SetPenWidth(0);
  SetPenColour(canvas::clBlack);
  // The one-pixel outline of this box lies just outside the surface, so the
  // brush fill turns every pixel white and the pen touches none.
  DrawRectangle(-1, -1, Width() + 1, Height() + 1);
}

canvas::TColor DrawingSurface::PixelAt(int x, int y) const {
  return ColourOfPixelWord(pixels_[static_cast<std::size_t>(y) * static_cast<std::size_t>(Width()) +
                                   static_cast<std::size_t>(x)]);
}

}  // namespace zelva::surface
