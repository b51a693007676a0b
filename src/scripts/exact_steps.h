#pragma once

#include <cstdint>

#include "exact/correctly_rounded_trig.h"
#include "scripts/turtle_geometry.h"

namespace zelva::scripts {

// The exact last step of a move, in each of the ways a build can take it,
// all with the same results. A move takes the fastest one at hand
// (turtle_geometry.cpp); the tests hold every one to the plain definition.

// A heading's cosine and sine, correctly rounded.
exact::CosSin CorrectlyRoundedDirection(std::int32_t heading);

// Integer arithmetic, which every processor has.
void AdvanceWithIntegers(TurtleState& turtle, std::int32_t distance, const exact::CosSin& direction);

#if defined(ZELVA_X87_STEPS)
// The x87, truncating by adding and removing 1.5 * 2^63.
void AdvanceByShift(TurtleState& turtle, std::int32_t distance, const Direction& direction);
// The x87 with its truncating store; call only when HasTruncatingStore().
void AdvanceByTruncatingStore(TurtleState& turtle, std::int32_t distance,
                              const Direction& direction);
// Whether the processor has the truncating store (SSE3).
bool HasTruncatingStore();
#endif

}  // namespace zelva::scripts
