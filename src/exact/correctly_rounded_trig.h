#pragma once

#include "exact/extended_value.h"

namespace zelva::exact {

struct CosSin {
  ExtendedValue cos;
  ExtendedValue sin;
};

// The cosine and the sine of `angle`, each correctly rounded to a 64-bit
// significand (to nearest), computed in integer arithmetic alone so that
// every processor gives the same bits. Defined for angle = 0 and for
// 2^-10 <= |angle| < 2^26, which holds the angle of every 32-bit heading.
CosSin CorrectlyRoundedCosSin(double angle);

namespace detail {

// The two ways to the result, for the tests: each gives false where it
// cannot decide the rounding. The fast one works at 128 bits and decides
// nearly every angle; the precise one works at 256 bits.
bool FastCosSin(double angle, CosSin& result);
bool PreciseCosSin(double angle, CosSin& result);

}  // namespace detail
}  // namespace zelva::exact
