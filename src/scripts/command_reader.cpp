/*
 * Reads tokens and numbers byte by byte, each read starting with a whitespace skip. The header's
 * in-block readers fall back on these functions, so both must consume the same bytes and give the
 * same values. Only the reader's position carries over between calls.
 */
#include "scripts/command_reader.h"

namespace zelva::scripts::reading {
namespace {

void SkipWhitespace(TextReader& reader) {
  reader.ConsumeWhile([](unsigned char c) { return IsWhitespace(c); });
}

// Gathers the digits of base with wrapping arithmetic: the low 32 bits are
// all that is kept. Returns whether at least one digit was read.
bool GatherDigits(TextReader& reader, unsigned base, std::uint32_t& value) {
  bool any = false;
  std::uint32_t gathered = value;
  reader.ConsumeWhile([&](unsigned char c) {
    const unsigned digit = kByteKinds[c];
    // Bytes that are no digit have kinds of 0x40 or more, so this test stops at them too.
    if (digit >= base) return false;
    gathered = gathered * base + digit;
    any = true;
    return true;
  });
  value = gathered;
  return any;
}

}  // namespace

bool ReadTokenAcrossBlocks(TextReader& reader, TokenBuffer& token) {
  SkipWhitespace(reader);
  if (reader.Peek() == TextReader::kEnd) return false;
  std::size_t length = 0;
  reader.ConsumeWhile([&](unsigned char byte) {
    if (IsWhitespace(byte)) return false;
    if (length < token.size() - 1) token[length++] = static_cast<char>(byte);
    return true;
  });
  token[length] = '\0';
  return true;
}

bool ReadCommandAcrossBlocks(TextReader& reader, char& command) {
  TokenBuffer token{};
  if (!ReadTokenAcrossBlocks(reader, token)) return false;
  command = token[0];
  return true;
}

void ReadNumberAcrossBlocks(TextReader& reader, std::int32_t& target) {
  SkipWhitespace(reader);
  const int sign = reader.Peek();
  const bool negative = sign == '-';
  if (sign == '-' || sign == '+') reader.Skip();

  std::uint32_t value = 0;
  if (reader.Peek() == '0') {
    // This 0 is already a digit, so the results below go unused: "08" gives 0 and leaves the 8
    // unread.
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
  // Unsigned negation wraps, so "-2147483648" needs no signed overflow.
  if (negative) value = 0u - value;
  target = static_cast<std::int32_t>(value);
}

}  // namespace zelva::scripts::reading
