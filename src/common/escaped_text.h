#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zelva::common {

// Text from outside (a learner's file name, a line of a script) as it may be
// written to a terminal, a log, a web page or a table: every byte that could
// steer a terminal or reorder the line is written as an escape, so that the
// text shows as it is spelled and two different texts never look alike.
//
//   backslash                      \\    (so that an escape cannot be forged)
//   ESC, new line, return, tab     \e \n \r \t
//   other C0 controls, DEL         \x01 ... \x1F, \x7F
//   C1 controls U+0080..U+009F     \u0080 ... \u009F
//   bidirectional controls         \u061C \u200E \u200F \u202A..\u202E \u2066..\u2069
//   a byte that is not UTF-8       \xFF  (overlong forms and surrogates too)
//
// Every other character, Czech letters included, is kept as it is. Bytes are
// classified by UTF-8 and ASCII rules alone, never by the locale.
std::string EscapedText(std::string_view text);

// Appends the first character of `text` (not empty), escaped as above, and
// returns how many bytes of `text` it took.
std::size_t AppendEscapedCharacter(std::string_view text, std::string& out);

}  // namespace zelva::common
