#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/wrapping_int.h"
#include "scripts/settled_move.h"
#include "scripts/turtle_state.h"

namespace zelva::scripts {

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
  // Whether the slot's heading is one of the four axes, where moves are exact.
  bool OnAxisAt(std::size_t slot) const { return rounded_[slot].onAxis; }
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
    bool onAxis;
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

// The rest of a move that double precision cannot settle: the exact last
// step, along the direction in slot.
void MoveExactly(TurtleState& turtle, std::int32_t distance, DirectionCache& directions,
                 std::size_t slot);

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

// Whether heading is one of the four axes, written from -270 to 270: the
// headings MoveOnAxis moves along.
inline bool IsAxisHeading(std::int32_t heading) {
  TurtleState probe{0, 0, heading};
  return MoveOnAxis(probe, 0);
}

// A forward move of distance pixels: exact on the four axis headings,
// otherwise through the heading's cosine and sine with truncation toward zero.
// The heading's slot says whether it is an axis, so that a move along any
// other heading takes one predictable branch rather than the tests of the
// seven axis headings, and is settled in double precision without a call.
inline void MoveForward(TurtleState& turtle, std::int32_t distance, DirectionCache& directions) {
  const std::size_t slot = directions.SlotFor(turtle.heading);
  if (directions.OnAxisAt(slot)) {
    MoveOnAxis(turtle, distance);
  } else if (!AdvanceInDoublePrecision(turtle, distance, directions.RoundedAt(slot))) {
    MoveExactly(turtle, distance, directions, slot);
  }
}

}  // namespace zelva::scripts
