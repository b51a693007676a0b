/*
 * Turns each drawing call into a trace line, puts it in the sink and then repeats the call on the
 * target, if there is one, so the sink sees a call before the target acts on it. Reading the width
 * leaves no line, and the yield mark goes to the sink alone.
 */
#include "canvas/trace_canvas.h"

namespace zelva::canvas {

void TraceCanvas::SetPenStyle(TPenStyle style) {
  sink_.Put(TraceLine::PenStyle(style));
  if (target_ != nullptr) target_->SetPenStyle(style);
}

void TraceCanvas::SetPenWidth(std::int32_t width) {
  sink_.Put(TraceLine::PenWidth(width));
  if (target_ != nullptr) {
    // With a target, penWidth_ is neither written nor read here: GetPenWidth answers with the
    // width the target reports.
    target_->SetPenWidth(width);
  } else if (width >= 0) {
    penWidth_ = width;
  }
}

std::int32_t TraceCanvas::GetPenWidth() const {
  return target_ != nullptr ? target_->GetPenWidth() : penWidth_;
}

void TraceCanvas::SetPenColour(TColor colour) {
  sink_.Put(TraceLine::PenColour(colour));
  if (target_ != nullptr) target_->SetPenColour(colour);
}

void TraceCanvas::MovePenTo(std::int32_t x, std::int32_t y) {
  sink_.Put(TraceLine::MoveTo(x, y));
  if (target_ != nullptr) target_->MovePenTo(x, y);
}

void TraceCanvas::DrawLineTo(std::int32_t x, std::int32_t y) {
  sink_.Put(TraceLine::LineTo(x, y));
  if (target_ != nullptr) target_->DrawLineTo(x, y);
}

void TraceCanvas::DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  sink_.Put(TraceLine::Ellipse(x1, y1, x2, y2));
  if (target_ != nullptr) target_->DrawEllipse(x1, y1, x2, y2);
}

void TraceCanvas::Yield() {
  sink_.Put(TraceLine::Yield());
}

}  // namespace zelva::canvas
