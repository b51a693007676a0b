#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

namespace zelva::testing {

// The distances q (up to 2^31) for which q * factor comes nearer a whole
// number than for any smaller distance: the denominators of the continued
// fraction's convergents. The moves with those distances have sums a hair
// from whole numbers, where truncation is hardest.
inline std::vector<std::int32_t> NearWholeDistances(long double factor) {
  std::vector<std::int32_t> distances;
  long double rest = std::fabs(factor);
  long double previous = 0;
  long double current = 1;
  for (int i = 0; i < 40 && rest != 0; ++i) {
    const long double whole = std::floor(rest);
    const long double next = whole * current + previous;
    if (next > 2147483647.0L) break;
    if (next >= 1) distances.push_back(static_cast<std::int32_t>(next));
    previous = current;
    current = next;
    rest = 1 / (rest - whole);
  }
  return distances;
}

}  // namespace zelva::testing
