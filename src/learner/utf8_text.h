#pragma once

#include <cstddef>
#include <string_view>

namespace zelva::learner {

// A learner's text is UTF-8 and is classified by these rules alone, never
// by the locale, so that what zelva says of it is the same everywhere.

constexpr bool IsAsciiLetter(unsigned char byte) {
  return (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
}

constexpr bool IsAsciiDigit(unsigned char byte) {
  return byte >= '0' && byte <= '9';
}

constexpr char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The length of the whole UTF-8 character that `text` starts with: 1 for
// ASCII, 2 to 4 for a multi-byte character, 0 when it starts with no whole
// character (a byte that begins none, an overlong form, a surrogate, a
// sequence cut short).
std::size_t CharacterLength(std::string_view text);

// How many bytes at the end of `text` begin a character that the text cuts
// off: what is left of a character when a longer text was cut to size.
std::size_t CutCharacterLength(std::string_view text);

// The first whole character of `text`, or its first byte when that starts
// none.
std::string_view FirstCharacter(std::string_view text);

// Whether `text` starts with a letter of the alphabets learners write names
// in: ASCII, and the Latin, Greek and Cyrillic letters beyond it ("š" in
// "šířka").
bool StartsWithLetter(std::string_view text);

}  // namespace zelva::learner
