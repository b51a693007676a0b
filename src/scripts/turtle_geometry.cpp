#include "scripts/turtle_geometry.h"

#include <cmath>

namespace zelva::detail {
namespace {

// trunc(coordinate + step) in extended precision, kept to the low 32 bits.
// |coordinate| + |step| stays below 2^33, so the 64-bit conversion is exact.
std::int32_t TruncatedSum(std::int32_t coordinate, long double step) {
  const long double sum = std::trunc(static_cast<long double>(coordinate) + step);
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(sum)));
}

std::int32_t WrappingNegate(std::int32_t value) {
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
}

}  // namespace

long double HeadingAngle(std::int32_t heading) {
  return static_cast<long double>(heading) * kDegreesToRadians;
}

void MoveAlongAngle(TurtleState& turtle, long double distance, long double angle) {
  // Cosine and sine are taken of the angle rounded to double precision.
  const long double rounded = static_cast<long double>(static_cast<double>(angle));
  turtle.x = TruncatedSum(turtle.x, distance * std::cos(rounded));
  turtle.y = TruncatedSum(turtle.y, distance * std::sin(rounded));
}

void MoveForward(TurtleState& turtle, std::int32_t distance, long double angle) {
  switch (turtle.heading) {
    case 90:
    case -270:
      turtle.y = WrappingAdd(turtle.y, distance);
      return;
    case 180:
    case -180:
      turtle.x = WrappingAdd(turtle.x, WrappingNegate(distance));
      return;
    case 270:
    case -90:
      turtle.y = WrappingAdd(turtle.y, WrappingNegate(distance));
      return;
    case 0:
      turtle.x = WrappingAdd(turtle.x, distance);
      return;
    default:
      MoveAlongAngle(turtle, static_cast<long double>(distance), angle);
  }
}

}  // namespace zelva::detail
