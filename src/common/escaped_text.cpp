/*
 * Rewrites text character by character so that controls show as escapes. EscapedText hands the
 * rest of the text to AppendEscapedCharacter, which measures one UTF-8 character, appends it plain
 * or escaped, and returns the bytes it took. A malformed start takes one byte, so the loop still
 * advances and tries again at the next byte.
 */
#include "common/escaped_text.h"

namespace zelva::common {
namespace {

constexpr char kHex[] = "0123456789ABCDEF";

// The length of the valid UTF-8 character at the start of `text`, 0 if none.
std::size_t Utf8Length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  std::size_t length = 0;
  // Leads from 0x80 to 0xC1 match no branch and keep length 0: they are continuation bytes or, for
  // 0xC0 and 0xC1, could only begin overlong forms.
  if (lead < 0x80) {
    length = 1;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
  }
  if (length == 0 || length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) return 0;
  }
  const auto second = static_cast<unsigned char>(length > 1 ? text[1] : 0);
  // Overlong forms, UTF-16 surrogates and values beyond U+10FFFF.
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second >= 0xA0) ||
      (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second >= 0x90)) {
    return 0;
  }
  return length;
}

char32_t CodePoint(std::string_view character) {
  const auto lead = static_cast<unsigned char>(character[0]);
  if (character.size() == 1) return lead;
  // Strips the length marker from the lead byte. For the two bytes C4 8D the mask is 0xFF >> 3 =
  // 0x1F, which leaves 4, and the loop makes 4 << 6 | 0x0D = 0x10D.
  char32_t value = lead & (0xFFu >> (character.size() + 1));
  for (std::size_t i = 1; i < character.size(); ++i) {
    value = value << 6 | (static_cast<unsigned char>(character[i]) & 0x3Fu);
  }
  return value;
}

// C1 controls and the characters that change the direction of what follows.
bool IsEscapedCodePoint(char32_t c) {
  return (c >= 0x80 && c <= 0x9F) || c == 0x061C || c == 0x200E || c == 0x200F ||
         (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void AppendByte(unsigned char byte, std::string& out) {
  switch (byte) {
    case '\\':
      out += "\\\\";
      return;
    case 0x1B:
      out += "\\e";
      return;
    case '\n':
      out += "\\n";
      return;
    case '\r':
      out += "\\r";
      return;
    case '\t':
      out += "\\t";
      return;
    default:
      break;
  }
  // A byte of 0x80 or more gets here only when it does not begin a valid character.
  if (byte < 0x20 || byte >= 0x7F) {
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
  } else {
    out += static_cast<char>(byte);
  }
}

}  // namespace

std::size_t AppendEscapedCharacter(std::string_view text, std::string& out) {
  const std::size_t length = Utf8Length(text);
  if (length <= 1) {
    AppendByte(static_cast<unsigned char>(text[0]), out);
    return 1;
  }
  const std::string_view character = text.substr(0, length);
  const char32_t c = CodePoint(character);
  if (!IsEscapedCodePoint(c)) {
    out.append(character);
    return length;
  }
  out += "\\u";
  // Four digits are enough, as the highest code point escaped is U+2069.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
  return length;
}

std::string EscapedText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) text.remove_prefix(AppendEscapedCharacter(text, out));
  return out;
}

}  // namespace zelva::common
