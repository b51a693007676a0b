#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelva::ui {

// The platform's standard text-to-integer conversion: leading spaces, then
// either an optional sign and decimal digits in the 32-bit signed range, or a
// hexadecimal number introduced by "$", "x", "X", "0x" or "0X" that fits in
// 32 bits and is taken as a bit pattern. Nothing may follow the number.
std::optional<std::int32_t> StrToInt32(std::string_view text);

}  // namespace zelva::ui
