#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "scripts/text_reader.h"

namespace zelva::scripts {

// A token as the replay keeps it: at most 255 characters and a terminator.
using TokenBuffer = std::array<char, 256>;

// Skips whitespace (bytes 9 to 13 and 32) and takes the characters up to the
// next whitespace or the end of the data; the whitespace that ends the token
// stays unread. Characters past the 255th are consumed but not stored.
// Returns false, leaving the buffer as it was, when the data ends before a
// token starts.
inline bool ReadToken(TextReader& reader, TokenBuffer& token);

// Reads a token as the replay uses it, which is its first byte alone: consumes
// what ReadToken consumes and returns false where it does, copying nothing.
inline bool ReadCommand(TextReader& reader, char& command);

// Reads an integer with an optional sign in decimal, octal (leading "0") or
// hexadecimal ("0x"/"0X"), keeping the low 32 bits. When no digit can be
// read, target keeps its value and the stopping character stays unread.
inline void ReadNumber(TextReader& reader, std::int32_t& target);

namespace reading {

// Every byte's kind: its value as a digit (0 to 15), kNoDigit for bytes that
// are no digit of any base, with kWhitespace added for whitespace. One load
// answers both questions the readers ask of a byte.
inline constexpr unsigned char kNoDigit = 0x40;
inline constexpr unsigned char kWhitespace = 0x80;
inline constexpr std::array<unsigned char, 256> kByteKinds = [] {
  std::array<unsigned char, 256> kinds{};
  kinds.fill(kNoDigit);
  for (unsigned c = '0'; c <= '9'; ++c) kinds[c] = static_cast<unsigned char>(c - '0');
  for (unsigned c = 'a'; c <= 'f'; ++c) kinds[c] = static_cast<unsigned char>(c - 'a' + 10);
  for (unsigned c = 'A'; c <= 'F'; ++c) kinds[c] = static_cast<unsigned char>(c - 'A' + 10);
  for (unsigned c : {9u, 10u, 11u, 12u, 13u, 32u}) kinds[c] = kNoDigit | kWhitespace;
  return kinds;
}();

inline bool IsWhitespace(unsigned char c) {
  return (kByteKinds[c] & kWhitespace) != 0;
}

// The byte-wise readers, which refill the reader as they go: they take over
// wherever a read might go on past the block in the reader's buffer.
bool ReadTokenAcrossBlocks(TextReader& reader, TokenBuffer& token);
bool ReadCommandAcrossBlocks(TextReader& reader, char& command);
void ReadNumberAcrossBlocks(TextReader& reader, std::int32_t& target);

// The readers below scan the reader's current block in place and consume
// nothing unless the read ends inside it; otherwise they return false and the
// byte-wise reader reads again from the same place. The sentinel after the
// block ends every scan for whitespace or for a digit.

inline const unsigned char* SkipWhitespaceIn(const unsigned char* at, const unsigned char* end) {
  while (at < end && IsWhitespace(*at)) ++at;
  return at;
}

// Stops at the stopper after the sentinel at the latest.
inline const unsigned char* SkipWhitespaceFrom(const unsigned char* at) {
  while (IsWhitespace(*at)) ++at;
  return at;
}

inline bool ReadCommandInBlock(TextReader& reader, char& command) {
  const unsigned char* const end = reader.UnreadEnd();
  const unsigned char* const start = SkipWhitespaceFrom(reader.Unread());
  if (start >= end) return false;
  const unsigned char* at = start + 1;
  while (!IsWhitespace(*at)) ++at;
  if (at == end) return false;
  command = static_cast<char>(*start);
  reader.SkipTo(at);
  return true;
}

inline bool ReadTokenInBlock(TextReader& reader, TokenBuffer& token) {
  const unsigned char* const end = reader.UnreadEnd();
  const unsigned char* const start = SkipWhitespaceIn(reader.Unread(), end);
  const unsigned char* at = start;
  while (!IsWhitespace(*at)) ++at;
  if (at == end) return false;
  const std::size_t length = static_cast<std::size_t>(at - start);
  if (length >= token.size()) return false;  // long tokens are rare: the byte-wise reader cuts them
  token[0] = static_cast<char>(*start);
  for (std::size_t i = 1; i < length; ++i) token[i] = static_cast<char>(start[i]);
  token[length] = '\0';
  reader.SkipTo(at);
  return true;
}

// Gathers the digits of base with wrapping arithmetic: the low 32 bits are
// all that is kept.
template <unsigned kBase>
const unsigned char* GatherDigitsIn(const unsigned char* at, std::uint32_t& value) {
  for (unsigned digit = kByteKinds[*at]; digit < kBase; digit = kByteKinds[*++at]) {
    value = value * kBase + digit;
  }
  return at;
}

// The value of the digits in digits (0 to 9 in each byte, the first digit
// in the lowest byte): pairs, then fours, then all eight at once.
inline std::uint32_t EightDigitsValue(std::uint64_t digits) {
  constexpr std::uint64_t kPairs = 0x000000FF000000FFu;
  constexpr std::uint64_t kHighTimes = 100 + (1000000ull << 32);
  constexpr std::uint64_t kLowTimes = 1 + (10000ull << 32);
  digits = digits * 10 + (digits >> 8);
  return static_cast<std::uint32_t>(
      ((digits & kPairs) * kHighTimes + ((digits >> 16) & kPairs) * kLowTimes) >> 32);
}

// The same for four digits, as most numbers of a command file have: half
// the steps.
inline std::uint32_t FourDigitsValue(std::uint32_t digits) {
  digits = digits * 10 + (digits >> 8);
  return (digits & 0xFF) * 100 + ((digits >> 16) & 0xFF);
}

// Decimal digits, most numbers of a command file at once: the end of a run
// of up to 7 digits is found and its value formed without a branch per digit,
// whose exit would be mispredicted as numbers change length. Needs 8
// readable bytes at at.
inline const unsigned char* GatherDecimalIn(const unsigned char* at, std::uint32_t& value) {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
    std::uint64_t word = 0;
    std::memcpy(&word, at, sizeof word);
    const std::uint64_t digits = word ^ 0x3030303030303030u;  // '0' to '9' become 0 to 9
    const std::uint64_t others = (((digits & kLow7) + 0x7676767676767676u) | digits) & ~kLow7;
    const auto count = static_cast<unsigned>(std::countr_zero(others)) / 8;
    if (count > 0 && count < 8) {
      value = count <= 4 ? FourDigitsValue(static_cast<std::uint32_t>(digits) << (32 - 8 * count))
                         : EightDigitsValue(digits << (64 - 8 * count));  // leading zeros in front
      return at + count;
    }
  }
  return GatherDigitsIn<10>(at, value);
}

inline bool ReadNumberInBlock(TextReader& reader, std::int32_t& target) {
  const unsigned char* const end = reader.UnreadEnd();
  const unsigned char* at = SkipWhitespaceFrom(reader.Unread());
  // Room for a sign, "0x" and one more byte, so that only the digits can
  // run into the end.
  if (end - at < 4) return false;
  if (kByteKinds[*at] - 1u < 9u) {  // 1 to 9: a plain decimal number, as most are
    std::uint32_t value = 0;
    at = GatherDecimalIn(at, value);
    if (at == end) return false;
    reader.SkipTo(at);
    target = static_cast<std::int32_t>(value);
    return true;
  }
  const bool negative = *at == '-';
  if (*at == '-' || *at == '+') ++at;
  std::uint32_t value = 0;
  if (at[0] != '0') {
    if (kByteKinds[*at] >= 10) {
      reader.SkipTo(at);  // no digit: the sign stays consumed, the target unchanged
      return true;
    }
    at = GatherDecimalIn(at, value);
  } else if (at[1] == 'x' || at[1] == 'X') {
    at = GatherDigitsIn<16>(at + 2, value);  // "0x" without a digit still reads as 0
  } else {
    at = GatherDigitsIn<8>(at + 1, value);
  }
  if (at == end) return false;
  reader.SkipTo(at);
  target = static_cast<std::int32_t>(negative ? 0u - value : value);
  return true;
}

// A line as nearly every line of a command file reads: the whitespace that
// ended the line before, a command of one byte, one whitespace byte and a
// decimal number without sign or leading zero ("\nf 100"), wholly inside the
// reader's block. Read at once from one load: the byte-wise skips of the
// whitespace and the tests of each byte cost more than the rest of a
// command. On such a line, reads the command as ReadCommandInBlock does,
// consuming the token, and returns the number ReadNumberInBlock would read
// next and where it would stop; false otherwise, consuming nothing.
struct NumberAhead {
  const unsigned char* end;
  std::int32_t value;
};

inline bool ReadCommonLineInBlock(TextReader& reader, char& command, NumberAhead& number) {
  const unsigned char* const at = reader.Unread();
  const unsigned char* const end = reader.UnreadEnd();
  if (end - at < 4) return false;
  const unsigned before = kByteKinds[at[0]];
  const unsigned token = kByteKinds[at[1]];
  const unsigned gap = kByteKinds[at[2]];
  if ((before & gap & ~token & kWhitespace) == 0 || kByteKinds[at[3]] - 1u >= 9u) return false;
  std::uint32_t value = 0;
  const unsigned char* const numberEnd = GatherDecimalIn(at + 3, value);
  if (numberEnd == end) return false;  // the digits may go on in the next block
  number = {numberEnd, static_cast<std::int32_t>(value)};
  command = static_cast<char>(at[1]);
  reader.SkipTo(at + 2);
  return true;
}

}  // namespace reading

inline bool ReadToken(TextReader& reader, TokenBuffer& token) {
  return reading::ReadTokenInBlock(reader, token) || reading::ReadTokenAcrossBlocks(reader, token);
}

inline bool ReadCommand(TextReader& reader, char& command) {
  return reading::ReadCommandInBlock(reader, command) ||
         reading::ReadCommandAcrossBlocks(reader, command);
}

inline void ReadNumber(TextReader& reader, std::int32_t& target) {
  if (!reading::ReadNumberInBlock(reader, target)) reading::ReadNumberAcrossBlocks(reader, target);
}

// The command and number readers of a replay: what ReadCommand and
// ReadNumber read, with the number of a common line read together with its
// command.
class CommandLineReader {
 public:
  explicit CommandLineReader(TextReader& reader) : reader_(reader) {}

  bool ReadCommand(char& command) {
    if (reading::ReadCommonLineInBlock(reader_, command, ahead_)) return true;
    ahead_.end = nullptr;
    return scripts::ReadCommand(reader_, command);
  }

  void ReadNumber(std::int32_t& target) {
    if (ahead_.end != nullptr) {
      target = ahead_.value;
      reader_.SkipTo(ahead_.end);
      ahead_.end = nullptr;
      return;
    }
    scripts::ReadNumber(reader_, target);
  }

 private:
  TextReader& reader_;
  reading::NumberAhead ahead_{nullptr, 0};  // the number after the command just read, if known
};

}  // namespace zelva::scripts
