#pragma once

#include "canvas/turtle_canvas.h"
#include "exports/stroke_geometry.h"

namespace zelva::exports {

// What a vector format is told to paint, on a page the picture's size with
// everything outside it clipped away. Strokes have round caps and joins.
class VectorPainter {
 public:
  virtual ~VectorPainter() = default;

  // The page filled with `colour`.
  virtual void FillPage(canvas::TColor colour) = 0;
  // A path of straight segments, from its first point, stroked once with
  // `colour` at `width` units.
  virtual void MoveTo(PagePoint at) = 0;
  virtual void LineTo(PagePoint to) = 0;
  virtual void StrokePath(canvas::TColor colour, long double width) = 0;
  // An ellipse about `centre` filled white, outlined with `colour` at `width`
  // units unless `outlined` is false.
  virtual void Ellipse(PagePoint centre, double halfWidth, double halfHeight, bool outlined,
                       canvas::TColor colour, long double width) = 0;
};

}  // namespace zelva::exports
