#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "canvas/picture_size.h"

namespace zelva::render {

// Text assembled at compile time, so that the help texts that name the
// picture's size ("WIDTH x HEIGHT") can stay in constant tables.
struct ConstantText {
  std::array<char, 128> chars{};
  std::size_t length = 0;

  constexpr void Append(std::string_view text) {
    for (const char c : text) chars[length++] = c;  // too long: not a constant
  }
  constexpr void AppendNumber(int number) {
    if (number >= 10) AppendNumber(number / 10);
    chars[length++] = static_cast<char>('0' + number % 10);
  }
  constexpr std::string_view View() const { return {chars.data(), length}; }
};

// `before`, the picture's size as "WIDTH x HEIGHT", then `after`.
constexpr ConstantText WithPictureSize(std::string_view before, std::string_view after) {
  ConstantText text;
  text.Append(before);
  text.AppendNumber(canvas::kPictureSize.width);
  text.Append(" x ");
  text.AppendNumber(canvas::kPictureSize.height);
  text.Append(after);
  return text;
}

}  // namespace zelva::render
