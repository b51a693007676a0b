#pragma once

#include <cstdint>

#include "description/drawing_facts.h"

namespace zelva::description {

// The eight ways a line can point on the picture, y growing downwards.
enum class Direction { kRight, kUpRight, kUp, kUpLeft, kLeft, kDownLeft, kDown, kDownRight };

struct Measured {
  std::int64_t length = 0;  // rounded to whole pixels
  bool exact = true;        // the line runs along a row or a column
  Direction direction = Direction::kRight;
};

// How long the line from `from` to `to` is and which way it points: the
// nearest of the eight, each covering 45 degrees. Whole numbers only, so
// that every processor words it the same.
Measured Measure(Point from, Point to);

}  // namespace zelva::description
