#include "learner/utf8_text.h"

#include <array>
#include <cstdint>

namespace zelva::learner {
namespace {

// What may follow a lead byte: the sequence's length and the range of its
// second byte (narrower than 80 to BF where a wider one would allow an
// overlong form, a surrogate or a code point beyond U+10FFFF).
struct Lead {
  std::size_t length = 0;
  unsigned char low = 0x80;
  unsigned char high = 0xBF;
};

Lead LeadOf(unsigned char byte) {
  if (byte < 0x80) return {1};
  if (byte >= 0xC2 && byte <= 0xDF) return {2};
  if (byte == 0xE0) return {3, 0xA0, 0xBF};
  if (byte == 0xED) return {3, 0x80, 0x9F};
  if (byte >= 0xE1 && byte <= 0xEF) return {3};
  if (byte == 0xF0) return {4, 0x90, 0xBF};
  if (byte >= 0xF1 && byte <= 0xF3) return {4};
  if (byte == 0xF4) return {4, 0x80, 0x8F};
  return {0};
}

bool Continues(const Lead& lead, std::size_t index, unsigned char byte) {
  return index == 1 ? byte >= lead.low && byte <= lead.high : byte >= 0x80 && byte <= 0xBF;
}

// How many bytes of `text` fit the character its first byte begins.
std::size_t FittingBytes(std::string_view text, const Lead& lead) {
  std::size_t i = 1;
  while (i < lead.length && i < text.size() && Continues(lead, i, static_cast<unsigned char>(text[i]))) ++i;
  return i;
}

char32_t CodePoint(std::string_view character) {
  const auto first = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return first;
  char32_t point = first & (0x7Fu >> character.size());
  for (std::size_t i = 1; i < character.size(); ++i) {
    point = point << 6 | (static_cast<unsigned char>(character[i]) & 0x3Fu);
  }
  return point;
}

struct Range {
  char32_t first;
  char32_t last;
};

// Letters of the Latin, Greek and Cyrillic blocks, with the few signs among
// them (× and ÷, the Greek numeral signs) left out.
constexpr std::array<Range, 7> kLetters{{
    {0x00C0, 0x00D6},
    {0x00D8, 0x00F6},
    {0x00F8, 0x02AF},
    {0x0386, 0x03FF},
    {0x0400, 0x0481},
    {0x048A, 0x052F},
    {0x1E00, 0x1EFF},
}};

}  // namespace

std::size_t CharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  const Lead lead = LeadOf(static_cast<unsigned char>(text[0]));
  if (lead.length == 0) return 0;
  return FittingBytes(text, lead) == lead.length ? lead.length : 0;
}

std::size_t CutCharacterLength(std::string_view text) {
  // A character is at most 4 bytes long, so its lead byte is among the last 3.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const std::string_view tail = text.substr(text.size() - back);
    const Lead lead = LeadOf(static_cast<unsigned char>(tail[0]));
    if (lead.length > 1) return lead.length > back && FittingBytes(tail, lead) == back ? back : 0;
    if (lead.length == 1) return 0;
  }
  return 0;
}

std::string_view FirstCharacter(std::string_view text) {
  const std::size_t length = CharacterLength(text);
  return text.substr(0, length == 0 ? 1 : length);
}

bool StartsWithLetter(std::string_view text) {
  const std::size_t length = CharacterLength(text);
  if (length == 0) return false;
  if (length == 1) return IsAsciiLetter(static_cast<unsigned char>(text[0]));
  const char32_t point = CodePoint(text.substr(0, length));
  for (const Range& range : kLetters) {
    if (point >= range.first && point <= range.last) return true;
  }
  return false;
}

}  // namespace zelva::learner
