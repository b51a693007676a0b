#include "scripts/command_reader.h"

#include <algorithm>
#include <array>

namespace zelva::detail {
namespace {

bool IsWhitespace(int c) {
  return c == ' ' || static_cast<unsigned>(c - '\t') <= '\r' - '\t';
}

void SkipWhitespace(TextReader& reader) {
  reader.ConsumeWhile([](unsigned char c) { return IsWhitespace(c); });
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

// Gathers the digits of base with wrapping arithmetic: the low 32 bits are
// all that is kept. Returns whether at least one digit was read.
bool GatherDigits(TextReader& reader, unsigned base, std::uint32_t& value) {
  bool any = false;
  std::uint32_t gathered = value;
  reader.ConsumeWhile([&](unsigned char c) {
    const unsigned digit = kDigitValues[c];
    if (digit >= base) return false;
    gathered = gathered * base + digit;
    any = true;
    return true;
  });
  value = gathered;
  return any;
}

// The block-local readers below scan the reader's current block in place
// and consume nothing unless the read ends inside it; where it might go on
// into the next block they return false and the byte-wise reader, which
// refills as it goes, reads again from the same place.

const unsigned char* SkipWhitespaceIn(const unsigned char* at, const unsigned char* end) {
  while (at < end && IsWhitespace(*at)) ++at;
  return at;
}

bool ReadTokenInBlock(TextReader& reader, TokenBuffer& token) {
  const unsigned char* const end = reader.UnreadEnd();
  const unsigned char* const start = SkipWhitespaceIn(reader.Unread(), end);
  const unsigned char* at = start;
  while (at < end && !IsWhitespace(*at)) ++at;
  if (at == end) return false;
  const auto length = std::min(static_cast<std::size_t>(at - start), token.size() - 1);
  std::copy_n(start, length, token.begin());
  token[length] = '\0';
  reader.SkipTo(at);
  return true;
}

// Where the digits of base starting at at end, or null when they reach end.
const unsigned char* GatherDigitsIn(const unsigned char* at, const unsigned char* end,
                                    unsigned base, std::uint32_t& value) {
  for (; at < end; ++at) {
    const unsigned digit = kDigitValues[*at];
    if (digit >= base) return at;
    value = value * base + digit;
  }
  return nullptr;
}

bool ReadNumberInBlock(TextReader& reader, std::int32_t& target) {
  const unsigned char* const end = reader.UnreadEnd();
  const unsigned char* at = SkipWhitespaceIn(reader.Unread(), end);
  // Room for a sign, "0x" and one more byte, so that only the digits can
  // run into the end.
  if (end - at < 4) return false;
  const bool negative = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  unsigned base = 10;
  if (at[0] == '0') {
    const bool hexadecimal = at[1] == 'x' || at[1] == 'X';
    base = hexadecimal ? 16 : 8;
    at += hexadecimal ? 2 : 1;
  } else if (kDigitValues[*at] >= 10) {
    reader.SkipTo(at);  // no digit: the sign stays consumed, the target unchanged
    return true;
  }
  std::uint32_t value = 0;
  at = GatherDigitsIn(at, end, base, value);
  if (at == nullptr) return false;
  reader.SkipTo(at);
  target = static_cast<std::int32_t>(negative ? 0u - value : value);
  return true;
}

}  // namespace

bool ReadToken(TextReader& reader, TokenBuffer& token) {
  if (ReadTokenInBlock(reader, token)) return true;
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

void ReadNumber(TextReader& reader, std::int32_t& target) {
  if (ReadNumberInBlock(reader, target)) return;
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
