#pragma once

#include "exports/stroke_geometry.h"
#include "exports/vector_painter.h"
#include "scripts/replay_engine.h"

namespace zelva::exports {

// Draws a replay's calls as vectors on a picture-sized page, with the pen
// rules of the drawing surface: lines in the pen colour with round caps and
// joins at the pen width (0 and 1 as one unit), nothing with a clear pen,
// ellipses filled white and outlined with the pen. Consecutive lines drawn
// with the same pen become one path, which keeps files small. Every vector
// format paints this one geometry.
class VectorDrawing final : public canvas::TurtleCanvas {
 public:
  // Starts with the pen of a cleared surface: solid, width 0, black.
  explicit VectorDrawing(VectorPainter& painter) : painter_(painter) {}

  void SetPenStyle(canvas::TPenStyle style) override;
  void SetPenWidth(std::int32_t width) override;
  std::int32_t GetPenWidth() const override { return penWidth_; }
  void SetPenColour(canvas::TColor colour) override;
  void MovePenTo(std::int32_t x, std::int32_t y) override;
  void DrawLineTo(std::int32_t x, std::int32_t y) override;
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

  // Strokes the path still open; call once the replay is over.
  void Finish();

 private:
  void AddSegment(const Stroke& stroke);
  void FillPage();
  void StrokePath();
  long double PenRadius() const;

  VectorPainter& painter_;
  canvas::TPenStyle penStyle_ = canvas::TPenStyle::psSolid;
  std::int32_t penWidth_ = 0;
  canvas::TColor penColour_ = 0;
  std::int32_t currentX_ = 0;
  std::int32_t currentY_ = 0;
  bool pathOpen_ = false;
  PagePoint pathEnd_;
  long double pathRadius_ = 0;
};

}  // namespace zelva::exports
