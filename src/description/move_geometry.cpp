#include "description/move_geometry.h"

#include <cmath>
#include <cstdlib>

namespace zelva::description {
namespace {

// The largest n with n * n <= value.
std::uint64_t FloorSqrt(std::uint64_t value) {
  auto n = static_cast<std::uint64_t>(std::sqrt(static_cast<double>(value)));
  while (n > 0 && n * n > value) --n;
  while ((n + 1) * (n + 1) <= value) ++n;
  return n;
}

// sqrt(dx^2 + dy^2) to the nearest whole number; both below 2^31 here, as
// lines between two 32-bit places are halved until they are.
std::int64_t RoundedLength(std::uint64_t dx, std::uint64_t dy) {
  int halvings = 0;
  while (dx >= (std::uint64_t{1} << 31) || dy >= (std::uint64_t{1} << 31)) {
    dx >>= 1;
    dy >>= 1;
    ++halvings;
  }
  const std::uint64_t square = dx * dx + dy * dy;
  std::uint64_t n = FloorSqrt(square);
  // (n + 1/2)^2 = n^2 + n + 1/4 lies between two whole numbers.
  if (square - n * n > n) ++n;
  return static_cast<std::int64_t>(n << halvings);
}

}  // namespace

Measured Measure(Point from, Point to) {
  const std::int64_t dx = to.x - from.x;
  const std::int64_t dy = to.y - from.y;
  const auto ax = static_cast<std::uint64_t>(std::llabs(dx));
  const auto ay = static_cast<std::uint64_t>(std::llabs(dy));
  Measured measured{RoundedLength(ax, ay), dx == 0 || dy == 0, Direction::kRight};
  // tan(22.5 degrees) = 0.41421356...: within it of a row or column the line
  // runs along it, otherwise along a diagonal. Both sides stay below 2^53.
  constexpr std::uint64_t kTanScale = 1000000;
  constexpr std::uint64_t kTan = 414214;
  const bool flat = ay * kTanScale <= ax * kTan;
  const bool steep = ax * kTanScale <= ay * kTan;
  const bool right = dx > 0;
  const bool up = dy < 0;
  if (flat) {
    measured.direction = right ? Direction::kRight : Direction::kLeft;
  } else if (steep) {
    measured.direction = up ? Direction::kUp : Direction::kDown;
  } else if (up) {
    measured.direction = right ? Direction::kUpRight : Direction::kUpLeft;
  } else {
    measured.direction = right ? Direction::kDownRight : Direction::kDownLeft;
  }
  return measured;
}

}  // namespace zelva::description
