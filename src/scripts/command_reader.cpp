#include "scripts/command_reader.h"

#include <array>

namespace zelva::detail {
namespace {

bool IsWhitespace(int c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

void SkipWhitespace(TextReader& reader) {
  while (IsWhitespace(reader.Peek())) reader.Skip();
}

// The value of every byte as a digit; 16 and up for bytes that are no digit
// of any base. A table keeps the digit loops to one load and one compare.
constexpr std::array<unsigned char, 256> kDigitValues = [] {
  std::array<unsigned char, 256> values{};
  values.fill(0xFF);
  for (unsigned c = '0'; c <= '9'; ++c) values[c] = static_cast<unsigned char>(c - '0');
  for (unsigned c = 'a'; c <= 'f'; ++c) values[c] = static_cast<unsigned char>(c - 'a' + 10);
  for (unsigned c = 'A'; c <= 'F'; ++c) values[c] = static_cast<unsigned char>(c - 'A' + 10);
  return values;
}();

// The value of c as a digit of base, or -1 when it is none (or c is kEnd).
int DigitValue(int c, unsigned base) {
  if (c < 0) return -1;
  const unsigned value = kDigitValues[static_cast<unsigned>(c)];
  return value < base ? static_cast<int>(value) : -1;
}

// Gathers the digits of base with wrapping arithmetic: the low 32 bits are
// all that is kept. Returns whether at least one digit was read.
bool GatherDigits(TextReader& reader, unsigned base, std::uint32_t& value) {
  bool any = false;
  for (int digit = DigitValue(reader.Peek(), base); digit >= 0;
       digit = DigitValue(reader.Peek(), base)) {
    reader.Skip();
    value = value * base + static_cast<std::uint32_t>(digit);
    any = true;
  }
  return any;
}

}  // namespace

bool ReadToken(TextReader& reader, TokenBuffer& token) {
  SkipWhitespace(reader);
  int c = reader.Peek();
  if (c == TextReader::kEnd) return false;
  std::size_t length = 0;
  for (; c != TextReader::kEnd && !IsWhitespace(c); c = reader.Peek()) {
    reader.Skip();
    if (length < token.size() - 1) token[length++] = static_cast<char>(c);
  }
  token[length] = '\0';
  return true;
}

void ReadNumber(TextReader& reader, std::int32_t& target) {
  SkipWhitespace(reader);
  const int sign = reader.Peek();
  const bool negative = sign == '-';
  if (sign == '-' || sign == '+') reader.Skip();

  std::uint32_t value = 0;
  if (reader.Peek() == '0') {
    reader.Skip();
    const int marker = reader.Peek();
    if (marker == 'x' || marker == 'X') {
      // "0x" without a hexadecimal digit still reads as 0.
      reader.Skip();
      GatherDigits(reader, 16, value);
    } else {
      GatherDigits(reader, 8, value);
    }
  } else if (!GatherDigits(reader, 10, value)) {
    return;
  }
  if (negative) value = 0u - value;
  target = static_cast<std::int32_t>(value);
}

}  // namespace zelva::detail
