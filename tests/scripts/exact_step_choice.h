#pragma once

#include <cstdint>

#include "scripts/exact_steps.h"
#include "scripts/turtle_geometry.h"

namespace zelva::scripts {

// The ways to the exact last step of a move, all with the same results: the
// x87 with its truncating store (SSE3) or with adding and removing
// 1.5 * 2^63, where the build uses the x87, and integer arithmetic, which
// every processor has.
enum class ExactStep { kTruncatingStore, kShift, kIntegers };

inline bool CanMoveWith(ExactStep step) {
#if defined(ZELVA_X87_STEPS)
  if (step == ExactStep::kTruncatingStore) return HasTruncatingStore();
  return true;
#else
  return step == ExactStep::kIntegers;
#endif
}

// MoveAlongHeading with the given last step; call only when CanMoveWith it.
inline void MoveAlongHeadingWith(ExactStep step, TurtleState& turtle, std::int32_t distance,
                                 DirectionCache& directions) {
  if (step == ExactStep::kIntegers) {
    AdvanceWithIntegers(turtle, distance, CorrectlyRoundedDirection(turtle.heading));
    return;
  }
#if defined(ZELVA_X87_STEPS)
  const Direction& direction = directions.ExactAt(directions.SlotFor(turtle.heading));
  if (step == ExactStep::kTruncatingStore) {
    AdvanceByTruncatingStore(turtle, distance, direction);
  } else {
    AdvanceByShift(turtle, distance, direction);
  }
#else
  (void)directions;
#endif
}

}  // namespace zelva::scripts
