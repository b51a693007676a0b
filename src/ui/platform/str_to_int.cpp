/*
 * Reads a number by hand, with each refusal given as an empty optional. After the leading spaces
 * the text takes one of two paths, hex after a prefix or decimal after an optional sign. The
 * prefix is looked for before the sign, so "-$10" goes down the decimal path and is refused at
 * "$".
 */
#include "ui/platform/str_to_int.h"

namespace zelva::ui {
namespace {

std::optional<unsigned> HexDigitValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<unsigned>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<unsigned>(c - 'A' + 10);
  return std::nullopt;
}

// Hex digits up to the end of the text, as a 32-bit pattern.
std::optional<std::int32_t> ParseHex(std::string_view digits) {
  if (digits.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : digits) {
    const auto digit = HexDigitValue(c);
    // Above 0x0FFFFFFF the top four bits are in use and the shift would lose them. Leading zeros
    // do no harm, and "$FFFFFFFF" gives -1.
    if (!digit || value > 0x0FFFFFFFu) return std::nullopt;
    value = (value << 4) | *digit;
  }
  return static_cast<std::int32_t>(value);
}

// Decimal digits up to the end of the text, checked against the int32 range.
std::optional<std::int32_t> ParseDecimal(std::string_view digits, bool negative) {
  if (digits.empty()) return std::nullopt;
  const std::uint32_t limit = negative ? 2147483648u : 2147483647u;
  std::uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    const auto digit = static_cast<std::uint32_t>(c - '0');
    // Tests the next value against the limit without computing it, as it could wrap. At 214748364
    // a positive number may take a 7, since (2147483647 - 7) / 10 is 214748364, but not an 8,
    // which gives 214748363.
    if (value > (limit - digit) / 10) return std::nullopt;
    value = value * 10 + digit;
  }
  // Negating in unsigned arithmetic keeps -2147483648 free of overflow.
  return static_cast<std::int32_t>(negative ? 0u - value : value);
}

std::optional<std::string_view> HexDigitsAfterPrefix(std::string_view text) {
  // A "0" alone is no prefix, so "010" is decimal 10. A bare prefix leaves an empty view, which
  // ParseHex refuses.
  if (text.starts_with("0x") || text.starts_with("0X")) return text.substr(2);
  if (text.starts_with('$') || text.starts_with('x') || text.starts_with('X')) {
    return text.substr(1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::int32_t> StrToInt32(std::string_view text) {
  const auto first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return std::nullopt;
  text.remove_prefix(first);
  if (const auto hex = HexDigitsAfterPrefix(text)) return ParseHex(*hex);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return ParseDecimal(text, negative);
}

}  // namespace zelva::ui
