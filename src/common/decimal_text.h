#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelva::common {

namespace detail {

template <std::int64_t kNumber>
constexpr std::size_t DecimalLength() {
  std::size_t length = kNumber < 0 ? 2 : 1;
  for (std::int64_t rest = kNumber / 10; rest != 0; rest /= 10) ++length;
  return length;
}

template <std::int64_t kNumber>
constexpr std::array<char, DecimalLength<kNumber>()> DecimalDigits() {
  std::array<char, DecimalLength<kNumber>()> digits{};
  std::int64_t rest = kNumber;
  for (std::size_t i = digits.size(); i-- > 0;) {
    const std::int64_t digit = rest % 10;
    digits[i] = static_cast<char>('0' + (digit < 0 ? -digit : digit));
    rest /= 10;
    if (rest == 0 && kNumber < 0 && i == 1) {
      digits[0] = '-';
      break;
    }
  }
  return digits;
}

template <std::int64_t kNumber>
inline constexpr std::array<char, DecimalLength<kNumber>()> kDecimalDigits = DecimalDigits<kNumber>();

}  // namespace detail

// A constant's decimal text, made at compile time, for tables of text that
// name a number defined elsewhere (a default shown as a control's caption).
template <std::int64_t kNumber>
inline constexpr std::string_view kDecimalText{detail::kDecimalDigits<kNumber>.data(),
                                               detail::kDecimalDigits<kNumber>.size()};

}  // namespace zelva::common
