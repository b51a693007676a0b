#pragma once

#include <cstdint>

#include "canvas/turtle_canvas.h"

namespace zelva::canvas {

// Draws nothing and keeps the pen width as a cleared surface does, for a
// replay that only counts the moves a script makes.
class CountingCanvas final : public TurtleCanvas {
 public:
  void SetPenStyle(TPenStyle) override {}
  void SetPenWidth(std::int32_t width) override {
    if (width >= 0) width_ = width;
  }
  std::int32_t GetPenWidth() const override { return width_; }
  void SetPenColour(TColor) override {}
  void MovePenTo(std::int32_t, std::int32_t) override {}
  void DrawLineTo(std::int32_t, std::int32_t) override {}
  void DrawEllipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}

 private:
  std::int32_t width_ = 0;
};

}  // namespace zelva::canvas
