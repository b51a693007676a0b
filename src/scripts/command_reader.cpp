#include "scripts/command_reader.h"

namespace zelva::detail {
namespace {

bool IsWhitespace(int c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

void SkipWhitespace(TextReader& reader) {
  while (IsWhitespace(reader.Peek())) reader.Skip();
}

// The value of c as a digit of base, or -1 when it is none.
int DigitValue(int c, unsigned base) {
  int value = -1;
  if (c >= '0' && c <= '9') {
    value = c - '0';
  } else if (c >= 'a' && c <= 'f') {
    value = c - 'a' + 10;
  } else if (c >= 'A' && c <= 'F') {
    value = c - 'A' + 10;
  }
  return value >= 0 && static_cast<unsigned>(value) < base ? value : -1;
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
