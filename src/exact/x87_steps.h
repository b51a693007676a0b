#pragma once

// Where the x87 unit is at hand and the build does not ask for the integer
// steps, a move's last step (the extended product and sum and their
// truncation) runs on the x87, which computes exactly that definition in a
// few nanoseconds; the integer steps take tens.
#if (defined(__x86_64__) || defined(__i386__)) && !defined(ZELVA_PORTABLE_ARITHMETIC)
#define ZELVA_X87_STEPS 1

#include <cmath>

#include "exact/extended_value.h"

namespace zelva::exact {

// The same value as an x87 extended number (exact: it has a 64-bit significand).
inline long double ToX87(const ExtendedValue& value) {
  const long double magnitude = std::ldexp(static_cast<long double>(value.significand), value.exponent);
  return value.negative ? -magnitude : magnitude;
}

}  // namespace zelva::exact
#endif
