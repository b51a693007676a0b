#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "description/drawing_facts.h"

namespace zelva::description {

// Finds the closed shapes that lines drawn one after another form: whenever
// a line ends on (or within two pixels of) a corner of the path drawn since the
// pen last went down, the lines since that corner close a shape, which is
// then named by its corners, sides and turns. The path kept is bounded, so
// a drawing of any size costs a bounded memory.
class ClosedShapes {
 public:
  // A line drawn with the pen down from `from` to `to`.
  void Line(Point from, Point to);
  // The pen went up, or the turtle moved without drawing.
  void Break();

  const std::vector<ShapeGroup>& Groups() const { return groups_; }
  std::int64_t Others() const { return others_; }

 private:
  void Start(Point at);
  void Add(Point at);
  // The latest corner within two pixels of `at` that lies three lines back or
  // more, which a line ending at `at` closes a shape on.
  std::optional<std::size_t> ClosingCorner(Point at) const;
  void Close(std::size_t corner);
  void Count(const ShapeGroup& shape);

  struct PointHash {
    std::size_t operator()(const Point& p) const noexcept;
  };

  std::vector<Point> path_;
  std::unordered_map<Point, std::size_t, PointHash> corners_;  // the latest index of each point
  std::vector<ShapeGroup> groups_;
  std::int64_t others_ = 0;
};

// What the closed path `corners` (the last one where the first began) is,
// when it is a shape at all: a back-and-forth along one line is none.
std::optional<ShapeGroup> NameShape(const std::vector<Point>& corners);

}  // namespace zelva::description
