#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

#include "exact/soft_extended.h"

namespace zelva::surface {

// The numbers the wide shapes are computed in: the extended format, a 64-bit
// significand, each operation rounded to nearest. On x86-64 the x87 unit
// computes them as `long double`; everywhere else (and with the portable
// switch on) exact::SoftExtended computes the same bits in integers, so a
// picture comes out the same on every processor.
#if defined(ZELVA_PORTABLE_ARITHMETIC)
using RasterReal = exact::SoftExtended;
#else
static_assert(std::numeric_limits<long double>::digits == 64,
              "without the portable switch, long double must be the x87 extended format");
using RasterReal = long double;
#endif

// The operations the rasterisers use beyond + - * / and comparisons, named
// alike for both kinds of number (SoftExtended's are found beside it).
inline long double Sqrt(long double x) { return std::sqrt(x); }
inline long double Ceil(long double x) { return std::ceil(x); }
inline long double Floor(long double x) { return std::floor(x); }
inline long double Abs(long double x) { return std::fabs(x); }
inline std::int64_t ToInt64(long double x) { return static_cast<std::int64_t>(x); }

template <typename Real>
Real Infinity() {
  if constexpr (std::is_floating_point_v<Real>) {
    return std::numeric_limits<Real>::infinity();
  } else {
    return Real::Infinity();
  }
}

}  // namespace zelva::surface
