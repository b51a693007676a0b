#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/turtle_canvas.h"

namespace zelva::description {

struct Point {
  std::int64_t x = 0;
  std::int64_t y = 0;
  bool operator==(const Point&) const = default;
};

// How many lines have one pen colour or one pen width.
struct ValueCount {
  std::uint32_t value = 0;  // a TColor, or a width
  std::int64_t lines = 0;
};

// Values counted one by one up to a bound; the lines of values past it are
// only summed, so that a script of a million colours costs no more memory.
struct CountedValues {
  std::vector<ValueCount> most;  // the most used first, ties in first-drawn order
  std::int64_t distinct = 0;     // the values counted one by one
  bool moreThanCounted = false;  // other values exist beyond those
};

enum class ShapeKind {
  kTriangle,
  kEquilateralTriangle,
  kSquare,
  kRectangle,
  kRegularPolygon,
  kNearCircle,  // a regular polygon of so many sides that it looks round
  kStar,
  kOtherClosed,
};

// Closed shapes of one kind and size, in the order they were first drawn.
struct ShapeGroup {
  ShapeKind kind = ShapeKind::kOtherClosed;
  int corners = 0;
  std::int64_t side = 0;       // the sides' length (a rectangle's longer one)
  std::int64_t otherSide = 0;  // a rectangle's shorter side
  std::int64_t count = 0;
};

// One forward move, as the turtle made it.
struct MoveFacts {
  std::int64_t number = 0;  // 1 for the first
  bool drawn = false;       // the pen was down
  Point from;
  Point to;
};

// The turtle drawn over the last move: where it stands, and the tip of its
// pointer, which lies the way it faces.
struct TurtleMarker {
  Point at;
  Point facing;
};

// The smallest box around every line's ink, on the picture's coordinates.
struct InkBox {
  Point low;   // left, top
  Point high;  // right, bottom (inclusive)
};

// What a replay drew, as a record: the words are the front end's.
struct DrawingFacts {
  std::int64_t moves = 0;
  std::int64_t lines = 0;  // moves drawn with the pen down
  CountedValues colours;
  CountedValues widths;
  std::optional<InkBox> ink;
  std::vector<ShapeGroup> shapes;
  std::int64_t otherShapes = 0;  // closed shapes beyond the groups kept
  std::optional<MoveFacts> lastMove;
  std::optional<TurtleMarker> marker;
};

}  // namespace zelva::description
