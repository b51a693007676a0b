/*
 * Passes each pen and drawing call unchanged to one DrawingSurface, so pen settings outlive the
 * canvas and carry over to the next one made on the same surface.
 */
#pragma once

#include <cstdint>

#include "canvas/turtle_canvas.h"
#include "surface/drawing_surface.h"

namespace zelva::surface {

// Draws a replay straight onto a DrawingSurface.
class SurfaceCanvas final : public canvas::TurtleCanvas {
 public:
  explicit SurfaceCanvas(DrawingSurface& surface) : surface_(surface) {}
  void SetPenStyle(canvas::TPenStyle style) override { surface_.SetPenStyle(style); }
  void SetPenWidth(std::int32_t width) override { surface_.SetPenWidth(width); }
  std::int32_t GetPenWidth() const override { return surface_.GetPenWidth(); }
  void SetPenColour(canvas::TColor colour) override { surface_.SetPenColour(colour); }
  void MovePenTo(std::int32_t x, std::int32_t y) override { surface_.MovePenTo(x, y); }
  void DrawLineTo(std::int32_t x, std::int32_t y) override { surface_.DrawLineTo(x, y); }
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    surface_.DrawEllipse(x1, y1, x2, y2);
  }

 private:
  // Borrowed, not owned: the surface must outlive this canvas, which is why a canvas can be made
  // afresh for each replay.
  DrawingSurface& surface_;
};

}  // namespace zelva::surface
