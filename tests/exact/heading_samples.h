#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace zelva::exact::testing {

// Headings from 0 upward, next to both ends of the 32-bit range (where the
// angles are largest) and random ones: `count` of them in all.
inline std::vector<std::int32_t> HeadingSamples(std::size_t count) {
  std::vector<std::int32_t> headings;
  headings.reserve(count);
  const std::size_t sequential = count * 2 / 5;
  const std::size_t edge = count / 10;
  for (std::size_t i = 0; i < sequential; ++i) headings.push_back(static_cast<std::int32_t>(i));
  for (std::size_t i = 0; i < edge; ++i) {
    headings.push_back(static_cast<std::int32_t>(INT32_MAX - static_cast<std::int64_t>(i)));
    headings.push_back(static_cast<std::int32_t>(INT32_MIN + static_cast<std::int64_t>(i)));
  }
  std::mt19937_64 random(20261215);
  std::uniform_int_distribution<std::int32_t> any(INT32_MIN, INT32_MAX);
  while (headings.size() < count) headings.push_back(any(random));
  return headings;
}

}  // namespace zelva::exact::testing
