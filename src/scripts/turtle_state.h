#pragma once

#include <cstdint>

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

}  // namespace zelva::scripts
