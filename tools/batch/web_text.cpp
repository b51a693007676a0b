/*
 * Rewrites raw bytes as text for HTML, links, CSV fields and displayed names, each function
 * building a new string in one pass. ShownName works on the raw bytes, so it comes before an
 * escaper, as in CsvText(ShownName(name)).
 */
#include "batch/web_text.h"

#include <cctype>

namespace zelva::batch {

std::string HtmlEscaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string UrlEscaped(std::string_view path) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : path) {
    // Unsigned, since isalnum does not accept negative values and the digits below are picked by
    // index; a space, 0x20, becomes "%20".
    const auto byte = static_cast<unsigned char>(c);
    if (std::isalnum(byte) != 0 || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out;
}

std::string CsvField(std::string_view text, char separator) {
  if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
    return std::string(text);
  }
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvText(std::string_view text, char separator) {
  std::string field;
  // The apostrophe goes in before the quoting and so ends up inside the quotes. A text such as
  // "-5" gets one too, which is why the summary adds its numbers without this function.
  if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos) {
    field.push_back('\'');
  }
  field.append(text);
  return CsvField(field, separator);
}

namespace {

// The length of the valid UTF-8 character at the start of `text`, 0 if none.
std::size_t Utf8Length(std::string_view text) {
  const auto lead = static_cast<unsigned char>(text[0]);
  // Stays 0 for bytes that cannot lead: 0x80 to 0xBF only continue a character, 0xC0 and 0xC1
  // could only begin overlong forms, and 0xF5 upwards would pass U+10FFFF.
  std::size_t length = 0;
  if (lead < 0x80) {
    length = 1;
  } else if (lead >= 0xC2 && lead < 0xE0) {
    length = 2;
  } else if (lead >= 0xE0 && lead < 0xF0) {
    length = 3;
  } else if (lead >= 0xF0 && lead < 0xF5) {
    length = 4;
  }
  // A character cut off by the end of the text is not valid. The caller must pass at least one
  // byte.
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

}  // namespace

std::string ShownName(std::string_view name) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  while (!name.empty()) {
    const auto byte = static_cast<unsigned char>(name[0]);
    // Control bytes are valid UTF-8, so they are given length 0 here to be escaped as well.
    const std::size_t length = byte < 0x20 || byte == 0x7F ? 0 : Utf8Length(name);
    if (length == 0) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
      // Only one byte is dropped, so a valid character right after a bad byte survives: the bytes
      // FF 41 give "\xFFA".
      name.remove_prefix(1);
    } else {
      out.append(name.substr(0, length));
      name.remove_prefix(length);
    }
  }
  return out;
}

}  // namespace zelva::batch
