#pragma once

#include <cstdint>

namespace zelva::common {

// 32-bit signed arithmetic that wraps instead of overflowing, as every counter,
// coordinate and heading of the program does. The sum is formed in unsigned
// arithmetic, where wrapping is defined, and converted back modulo 2^32.
constexpr std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

// -value, where the negation of INT32_MIN is INT32_MIN itself.
constexpr std::int32_t WrappingNegate(std::int32_t value) {
  return static_cast<std::int32_t>(0u - static_cast<std::uint32_t>(value));
}

}  // namespace zelva::common
