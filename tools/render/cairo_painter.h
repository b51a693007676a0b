/*
 * Draws through a borrowed cairo context, whose current path carries a line from MoveTo through
 * LineTo to StrokePath.
 */
#pragma once

#include <cairo.h>

#include "exports/vector_painter.h"

namespace zelva::render {

// Paints the core's vector drawing with cairo, for the PDF page.
class CairoPainter final : public exports::VectorPainter {
 public:
  // Sets round line ends and joins on the context for the later strokes.
  explicit CairoPainter(cairo_t* cairo);

  void FillPage(canvas::TColor colour) override;
  void MoveTo(exports::PagePoint at) override;
  void LineTo(exports::PagePoint to) override;
  void StrokePath(canvas::TColor colour, long double width) override;
  void Ellipse(exports::PagePoint centre, double halfWidth, double halfHeight, bool outlined,
               canvas::TColor colour, long double width) override;

 private:
  void UseColour(canvas::TColor colour);

  // Not owned: it must outlive the painter.
  cairo_t* cairo_;
};

}  // namespace zelva::render
