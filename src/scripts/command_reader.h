#pragma once

#include <array>
#include <cstdint>

#include "scripts/text_reader.h"

namespace zelva::detail {

// A token as the replay keeps it: at most 255 characters and a terminator.
using TokenBuffer = std::array<char, 256>;

// Skips whitespace (bytes 9 to 13 and 32) and takes the characters up to the
// next whitespace or the end of the data; the whitespace that ends the token
// stays unread. Characters past the 255th are consumed but not stored.
// Returns false, leaving the buffer as it was, when the data ends before a
// token starts.
bool ReadToken(TextReader& reader, TokenBuffer& token);

// Reads an integer with an optional sign in decimal, octal (leading "0") or
// hexadecimal ("0x"/"0X"), keeping the low 32 bits. When no digit can be
// read, target keeps its value and the stopping character stays unread.
void ReadNumber(TextReader& reader, std::int32_t& target);

}  // namespace zelva::detail
