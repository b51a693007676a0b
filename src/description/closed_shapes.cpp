#include "description/closed_shapes.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace zelva::description {
namespace {

// A path this long starts afresh: a shape of more corners is not looked for.
constexpr std::size_t kMostPathCorners = 10000;
// The turtle's places are whole pixels, each move rounded: four moves round
// a square may end up to two pixels from where they began.
constexpr std::int64_t kClosingReach = 2;
// Shapes of kinds or sizes beyond these are only counted.
constexpr std::size_t kMostGroups = 32;
// Two lines one after the other count as one side when the corner between
// them lies this near the straight line from the first's start to the
// second's end: the turtle's places are whole pixels, so a straight run of
// short moves bends by up to a pixel.
constexpr double kStraightDeviation = 0.75;
// The turtle's whole-pixel places bend a side's direction by a few degrees.
constexpr double kTurnTolerance = 4.0;
constexpr int kRoundCorners = 20;
constexpr double kPi = 3.14159265358979323846;

struct Edge {
  double x = 0;
  double y = 0;
  double Length() const { return std::hypot(x, y); }
};

double Cross(const Edge& a, const Edge& b) { return a.x * b.y - a.y * b.x; }
double Dot(const Edge& a, const Edge& b) { return a.x * b.x + a.y * b.y; }

bool Straight(const Edge& a, const Edge& b) {
  const Edge whole{a.x + b.x, a.y + b.y};
  if (Dot(a, b) <= 0 || whole.Length() == 0) return false;
  return std::abs(Cross(a, whole)) / whole.Length() <= kStraightDeviation;
}

// The path's sides: lines that run on in the same direction merged, the
// last merged into the first where the path began mid-side.
std::vector<Edge> SidesOf(const std::vector<Point>& corners) {
  std::vector<Edge> sides;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    const Edge edge{static_cast<double>(corners[i].x - corners[i - 1].x),
                    static_cast<double>(corners[i].y - corners[i - 1].y)};
    if (edge.x == 0 && edge.y == 0) continue;
    if (!sides.empty() && Straight(sides.back(), edge)) {
      sides.back() = {sides.back().x + edge.x, sides.back().y + edge.y};
    } else {
      sides.push_back(edge);
    }
  }
  while (sides.size() > 1 && Straight(sides.back(), sides.front())) {
    sides.front() = {sides.back().x + sides.front().x, sides.back().y + sides.front().y};
    sides.pop_back();
  }
  return sides;
}

// Degrees turned at each corner, the corner after side i first.
std::vector<double> TurnsOf(const std::vector<Edge>& sides) {
  std::vector<double> turns;
  for (std::size_t i = 0; i < sides.size(); ++i) {
    const Edge& a = sides[i];
    const Edge& b = sides[(i + 1) % sides.size()];
    turns.push_back(std::atan2(Cross(a, b), Dot(a, b)) * 180.0 / kPi);
  }
  return turns;
}

double Mean(const std::vector<double>& values) {
  double sum = 0;
  for (const double value : values) sum += value;
  return sum / static_cast<double>(values.size());
}

bool AllNear(const std::vector<double>& values, double mean, double tolerance) {
  return std::all_of(values.begin(), values.end(),
                     [&](double value) { return std::abs(value - mean) <= tolerance; });
}

double SideTolerance(double mean) { return std::max(1.5, 0.03 * mean); }

ShapeGroup Shape(ShapeKind kind, int corners, double side = 0, double otherSide = 0) {
  return {kind, corners, std::llround(side), std::llround(otherSide), 1};
}

// A convex shape: the turtle turned one way, once round.
ShapeGroup NameConvex(const std::vector<double>& lengths, const std::vector<double>& turns) {
  const int corners = static_cast<int>(lengths.size());
  const double side = Mean(lengths);
  const bool equalSides = AllNear(lengths, side, SideTolerance(side));
  const bool equalTurns = AllNear(turns, Mean(turns), kTurnTolerance);
  if (corners == 3) {
    return equalSides ? Shape(ShapeKind::kEquilateralTriangle, 3, side) : Shape(ShapeKind::kTriangle, 3);
  }
  if (corners == 4 && AllNear(turns, std::copysign(90.0, turns[0]), kTurnTolerance)) {
    if (equalSides) return Shape(ShapeKind::kSquare, 4, side);
    const double across = (lengths[0] + lengths[2]) / 2;
    const double along = (lengths[1] + lengths[3]) / 2;
    return Shape(ShapeKind::kRectangle, 4, std::max(across, along), std::min(across, along));
  }
  if (corners >= 5 && equalSides && equalTurns) {
    return Shape(corners >= kRoundCorners ? ShapeKind::kNearCircle : ShapeKind::kRegularPolygon,
                 corners, side);
  }
  return Shape(ShapeKind::kOtherClosed, corners);
}

bool SameSize(std::int64_t a, std::int64_t b) {
  return std::abs(a - b) <= std::max<std::int64_t>(1, std::max(a, b) / 50);
}

}  // namespace

std::optional<ShapeGroup> NameShape(const std::vector<Point>& corners) {
  const std::vector<Edge> sides = SidesOf(corners);
  if (sides.size() < 3) return std::nullopt;
  // Twice the area the sides enclose; a path that only goes back and forth
  // along its own lines encloses almost none.
  double area = 0;
  double perimeter = 0;
  Edge at;
  for (const Edge& side : sides) {
    area += Cross(at, side);
    at = {at.x + side.x, at.y + side.y};
    perimeter += side.Length();
  }
  if (std::abs(area) <= perimeter) return std::nullopt;

  std::vector<double> lengths;
  for (const Edge& side : sides) lengths.push_back(side.Length());
  const std::vector<double> turns = TurnsOf(sides);
  double turned = 0;
  for (const double turn : turns) turned += turn;
  const bool oneWay = std::all_of(turns.begin(), turns.end(), [](double t) { return t > 0; }) ||
                      std::all_of(turns.begin(), turns.end(), [](double t) { return t < 0; });
  const long rounds = std::lround(std::abs(turned) / 360.0);
  const int count = static_cast<int>(sides.size());
  if (oneWay && rounds == 1) return NameConvex(lengths, turns);
  const double side = Mean(lengths);
  if (oneWay && rounds >= 2 && count >= 5 && AllNear(lengths, side, SideTolerance(side)) &&
      AllNear(turns, Mean(turns), kTurnTolerance)) {
    return Shape(ShapeKind::kStar, count, side);
  }
  return Shape(ShapeKind::kOtherClosed, count);
}

std::size_t ClosedShapes::PointHash::operator()(const Point& p) const noexcept {
  const auto x = static_cast<std::uint64_t>(p.x);
  const auto y = static_cast<std::uint64_t>(p.y);
  return std::hash<std::uint64_t>()(x * 0x9E3779B97F4A7C15u ^ (y + 0x632BE59BD9B4E019u));
}

void ClosedShapes::Line(Point from, Point to) {
  if (path_.empty()) Start(from);
  const std::optional<std::size_t> corner = ClosingCorner(to);
  path_.push_back(to);
  if (corner) {
    Close(*corner);
  } else if (path_.size() > kMostPathCorners) {
    Start(to);
  } else {
    corners_[to] = path_.size() - 1;
  }
}

void ClosedShapes::Break() {
  path_.clear();
  corners_.clear();
}

void ClosedShapes::Start(Point at) {
  Break();
  path_.push_back(at);
  corners_[at] = 0;
}

std::optional<std::size_t> ClosedShapes::ClosingCorner(Point at) const {
  const std::size_t next = path_.size();
  std::optional<std::size_t> found;
  for (std::int64_t dy = -kClosingReach; dy <= kClosingReach; ++dy) {
    for (std::int64_t dx = -kClosingReach; dx <= kClosingReach; ++dx) {
      const auto seen = corners_.find({at.x + dx, at.y + dy});
      if (seen == corners_.end() || next - seen->second < 3) continue;
      if (!found || seen->second > *found) found = seen->second;
    }
  }
  return found;
}

// The lines from `corner` on close a shape; the path goes on from that
// corner, so that the next shape drawn from it is found too.
void ClosedShapes::Close(std::size_t corner) {
  const std::vector<Point> shape(path_.begin() + static_cast<std::ptrdiff_t>(corner), path_.end());
  const std::optional<ShapeGroup> named = NameShape(shape);
  if (!named) {
    corners_[path_.back()] = path_.size() - 1;
    return;
  }
  Count(*named);
  const Point at = path_.back();
  for (std::size_t i = corner; i < path_.size(); ++i) {
    const auto seen = corners_.find(path_[i]);
    if (seen != corners_.end() && seen->second == i) corners_.erase(seen);
  }
  // The corner moves to where the turtle is, up to two pixels off, so that
  // shapes drawn one after another from it do not drift away from it.
  path_.resize(corner + 1);
  path_.back() = at;
  corners_[at] = corner;
}

void ClosedShapes::Count(const ShapeGroup& shape) {
  for (ShapeGroup& group : groups_) {
    if (group.kind == shape.kind && group.corners == shape.corners &&
        SameSize(group.side, shape.side) && SameSize(group.otherSide, shape.otherSide)) {
      ++group.count;
      return;
    }
  }
  if (groups_.size() < kMostGroups) {
    groups_.push_back(shape);
  } else {
    ++others_;
  }
}

}  // namespace zelva::description
