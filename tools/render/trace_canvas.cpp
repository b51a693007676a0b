/*
 * Writes each drawing call as a line of text and then hands the same arguments to the target
 * canvas, so the trace keeps the order of the calls. It holds no pen state of its own.
 */
#include "render/trace_canvas.h"

#include <cinttypes>

namespace zelva::render {

void TraceCanvas::SetPenStyle(TPenStyle style) {
  std::fputs(style == TPenStyle::psSolid ? "pen-style solid\n" : "pen-style clear\n", out_);
  target_.SetPenStyle(style);
}

void TraceCanvas::SetPenWidth(std::int32_t width) {
  // The width is logged as it was asked for, even if the target then ignores it.
  std::fprintf(out_, "pen-width %" PRId32 "\n", width);
  target_.SetPenWidth(width);
}

void TraceCanvas::SetPenColour(TColor colour) {
  std::fprintf(out_, "pen-colour %" PRIu32 "\n", colour);
  target_.SetPenColour(colour);
}

void TraceCanvas::MovePenTo(std::int32_t x, std::int32_t y) {
  std::fprintf(out_, "move-to %" PRId32 " %" PRId32 "\n", x, y);
  target_.MovePenTo(x, y);
}

void TraceCanvas::DrawLineTo(std::int32_t x, std::int32_t y) {
  std::fprintf(out_, "line-to %" PRId32 " %" PRId32 "\n", x, y);
  target_.DrawLineTo(x, y);
}

void TraceCanvas::DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  std::fprintf(out_, "ellipse %" PRId32 " %" PRId32 " %" PRId32 " %" PRId32 "\n", x1, y1, x2, y2);
  target_.DrawEllipse(x1, y1, x2, y2);
}

// Leaves a line in the trace only; nothing reaches the target.
void TraceCanvas::Yield() {
  std::fputs("yield\n", out_);
}

}  // namespace zelva::render
