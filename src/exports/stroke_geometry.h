#pragma once

#include <optional>

namespace zelva::exports {

// A point on the page in continuous coordinates: the pixel (x, y) covers the
// square from (x, y) to (x + 1, y + 1), so its centre is (x + 0.5, y + 0.5).
struct PagePoint {
  long double x = 0;
  long double y = 0;
};

// A round-capped stroke: every point within `radius` of the segment.
struct Stroke {
  PagePoint from;
  PagePoint to;
  long double radius = 0;
};

// What part of a stroke a vector drawing of the page (the picture's size)
// needs.
struct PageStroke {
  enum class Kind { kNothing, kWholePage, kSegment } kind = Kind::kNothing;
  Stroke stroke;  // for kSegment: coordinates small enough for any vector library
};

// Coordinates reach 2^31 and pens as wide, far beyond what vector libraries
// hold exactly. Returns the stroke cut to the neighbourhood of the page: a
// stroke that covers the whole page is kWholePage, one that misses it is
// kNothing, and a band wider than about a million units is replaced by a
// narrower one with the same edge across the page (to within a fraction of
// a unit).
PageStroke StrokeOnPage(const Stroke& stroke);

}  // namespace zelva::exports
