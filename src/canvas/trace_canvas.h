#pragma once

#include <cstdint>

#include "canvas/trace_line.h"
#include "canvas/turtle_canvas.h"

namespace zelva::canvas {

// Where the lines of a trace go, one at a time.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  virtual void Put(const TraceLine& line) = 0;
};

// Records every call of a replay as one trace line. With a target it passes
// each call on, so a replay is drawn and traced at once; without one it draws
// nothing and keeps the pen width as a surface does (a negative width is
// ignored), so that a replay onto it makes the same calls as onto a surface.
class TraceCanvas final : public TurtleCanvas {
 public:
  static constexpr std::int32_t kNewSurfacePenWidth = 1;
  static constexpr std::int32_t kClearedSurfacePenWidth = 0;

  TraceCanvas(TraceSink& sink, TurtleCanvas& target) : sink_(sink), target_(&target) {}
  // Draws nothing; the pen starts as wide as on a new surface unless told.
  explicit TraceCanvas(TraceSink& sink, std::int32_t penWidth = kNewSurfacePenWidth)
      : sink_(sink), penWidth_(penWidth) {}

  void SetPenStyle(TPenStyle style) override;
  void SetPenWidth(std::int32_t width) override;
  std::int32_t GetPenWidth() const override;
  void SetPenColour(TColor colour) override;
  void MovePenTo(std::int32_t x, std::int32_t y) override;
  void DrawLineTo(std::int32_t x, std::int32_t y) override;
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  // Marks the end of a forward move: the renderer's trace shows where each
  // step of the window would pause.
  void Yield();

 private:
  TraceSink& sink_;
  TurtleCanvas* target_ = nullptr;
  std::int32_t penWidth_ = kNewSurfacePenWidth;
};

}  // namespace zelva::canvas
