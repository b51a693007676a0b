#pragma once

#include <cstdint>
#include <vector>

#include "common/wrapping_int.h"

namespace zelva::detail {

// Degrees to radians in 80-bit extended precision. This is deliberately one
// unit in the last place above the extended value nearest to pi/180
// (mantissa ...8AE): the drawings depend on it to the pixel.
inline constexpr long double kDegreesToRadians = 0x8.EFA351294E9C8AFp-9L;
static_assert(static_cast<unsigned long long>(kDegreesToRadians * 0x1p69L) == 0x8EFA351294E9C8AFull,
              "the degrees-to-radians mantissa must be 0x8EFA351294E9C8AF");

// Position as offsets from the centre of the surface, heading in whole
// degrees (0 faces right, 90 down); all wrap as 32-bit integers.
struct TurtleState {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t heading = -90;
};

// The heading in radians, multiplied in extended precision.
long double HeadingAngle(std::int32_t heading);

struct Direction {
  long double cos;
  long double sin;
};

// A direction's cosine and sine rounded to double precision.
struct RoundedDirection {
  double cos;
  double sin;
};

// Cosine and sine of a heading's angle rounded to double precision, evaluated
// in extended precision. They are costly (the argument reduction runs in
// multiple precision), while most scripts turn through the same few headings
// again and again, so each replay keeps the ones it has met, each also
// rounded to double precision, which settles nearly every move. A pure
// function of the heading, so the cache never changes a result.
class DirectionCache {
 public:
  DirectionCache();
  // The slot that holds heading's direction, filled first if it held another.
  std::size_t SlotFor(std::int32_t heading) {
    const std::size_t slot = SlotOf(heading);
    if (rounded_[slot].heading != heading) Fill(slot, heading);
    return slot;
  }
  const RoundedDirection& RoundedAt(std::size_t slot) const { return rounded_[slot].direction; }
  const Direction& ExactAt(std::size_t slot) const { return exact_[slot]; }
  const Direction& Of(std::int32_t heading) { return exact_[SlotFor(heading)]; }
  // Starts loading a heading's slot: a replay knows the heading of its next
  // move while it still reads the command, and the drawing in between has
  // mostly pushed the slot out of the nearest cache.
  void Prefetch(std::int32_t heading) const { __builtin_prefetch(&rounded_[SlotOf(heading)]); }

 private:
  static constexpr std::size_t kSize = 1024;
  static std::size_t SlotOf(std::int32_t heading) {
    return static_cast<std::uint32_t>(heading) % kSize;
  }
  void Fill(std::size_t slot, std::int32_t heading);

  // What nearly every move reads, in one cache line; the exact directions
  // apart, as only the rare unsettled move reads them.
  struct alignas(32) RoundedSlot {
    RoundedDirection direction;
    std::int32_t heading;
  };
  std::vector<RoundedSlot> rounded_;
  std::vector<Direction> exact_;
};

// A move along the heading with no exact axis cases (the marker's heading line).
void MoveAlongHeading(TurtleState& turtle, std::int32_t distance, DirectionCache& directions);

// The exact forward move on the four axis headings; false, moving nothing,
// on any other heading.
inline bool MoveOnAxis(TurtleState& turtle, std::int32_t distance) {
  switch (turtle.heading) {
    case 90:
    case -270:
      turtle.y = WrappingAdd(turtle.y, distance);
      return true;
    case 180:
    case -180:
      turtle.x = WrappingAdd(turtle.x, WrappingNegate(distance));
      return true;
    case 270:
    case -90:
      turtle.y = WrappingAdd(turtle.y, WrappingNegate(distance));
      return true;
    case 0:
      turtle.x = WrappingAdd(turtle.x, distance);
      return true;
    default:
      return false;
  }
}

// A forward move of distance pixels: exact on the four axis headings,
// otherwise through the heading's cosine and sine with truncation toward zero.
inline void MoveForward(TurtleState& turtle, std::int32_t distance, DirectionCache& directions) {
  if (!MoveOnAxis(turtle, distance)) MoveAlongHeading(turtle, distance, directions);
}

// The two ways a move truncates its extended sums toward zero, with the same
// results: the x87 truncating store (SSE3), taken wherever the processor has
// it, and adding and removing 1.5 * 2^63 otherwise.
enum class Truncation { kTruncatingStore, kShift };
bool CanTruncateWith(Truncation truncation);
// MoveAlongHeading with the given truncation; call only when CanTruncateWith it.
void MoveAlongHeadingWith(Truncation truncation, TurtleState& turtle, std::int32_t distance,
                          DirectionCache& directions);

}  // namespace zelva::detail
