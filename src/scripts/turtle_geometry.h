#pragma once

#include <cstdint>
#include <vector>

#include "common/wrapping_int.h"
#include "exact/extended_value.h"
#include "exact/x87_steps.h"

namespace zelva::scripts {

// Position as offsets from the centre of the surface, heading in whole
// degrees (0 faces right, 90 down); all wrap as 32-bit integers.
struct TurtleState {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t heading = -90;
};

// A heading's cosine and sine, correctly rounded to a 64-bit significand, in
// the form the exact last step of a move takes them.
#if defined(ZELVA_X87_STEPS)
struct Direction {
  long double cos;
  long double sin;
};
#else
struct Direction {
  exact::ExtendedValue cos;
  exact::ExtendedValue sin;
};
#endif

// A direction's cosine and sine in double precision, each within 2^-51 of
// the exact value.
struct RoundedDirection {
  double cos;
  double sin;
};

// The directions of the headings a replay meets. A direction's cosine and
// sine in double precision settle nearly every move (settled_move.h), and
// cost some tens of nanoseconds; the correctly rounded ones cost several
// times more and are needed only by the rest, so they are computed the first
// time a move needs them. Most scripts turn through the same few headings
// again and again, so each replay keeps the ones it has met. A pure function
// of the heading, so the cache never changes a result.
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
  const Direction& ExactAt(std::size_t slot) {
    if (!exact_[slot].filled) FillExact(slot);
    return exact_[slot].direction;
  }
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
  void FillExact(std::size_t slot);

  // What nearly every move reads, in one cache line; the exact directions
  // apart, as only the rare unsettled move reads them.
  struct alignas(32) RoundedSlot {
    RoundedDirection direction;
    std::int32_t heading;
  };
  struct ExactSlot {
    Direction direction;
    bool filled = false;
  };
  std::vector<RoundedSlot> rounded_;
  std::vector<ExactSlot> exact_;
};

// A move along the heading with no exact axis cases (the marker's heading line).
void MoveAlongHeading(TurtleState& turtle, std::int32_t distance, DirectionCache& directions);

// The exact forward move on the four axis headings; false, moving nothing,
// on any other heading.
inline bool MoveOnAxis(TurtleState& turtle, std::int32_t distance) {
  switch (turtle.heading) {
    case 90:
    case -270:
      turtle.y = common::WrappingAdd(turtle.y, distance);
      return true;
    case 180:
    case -180:
      turtle.x = common::WrappingAdd(turtle.x, common::WrappingNegate(distance));
      return true;
    case 270:
    case -90:
      turtle.y = common::WrappingAdd(turtle.y, common::WrappingNegate(distance));
      return true;
    case 0:
      turtle.x = common::WrappingAdd(turtle.x, distance);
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

}  // namespace zelva::scripts
