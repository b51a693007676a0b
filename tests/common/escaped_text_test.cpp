/*
 * Holds EscapedText to exact spellings: readable text passes through unchanged, while control
 * characters, direction controls and bytes that are not valid UTF-8 come out as visible escapes. A
 * table of labelled cases feeds one parameterised test that compares whole strings. A separate
 * test compares the results for a few easily confused inputs with one another.
 */
#include "common/escaped_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zelva {
namespace {

struct EscapeCase {
  const char* what;
  // A std::string because one case holds a NUL: the s suffix on its literal keeps what follows,
  // where conversion from a plain literal would stop.
  std::string text;
  std::string shown;
};

// GoogleTest finds this by argument-dependent lookup and names a case by its label instead of
// dumping the struct's bytes.
void PrintTo(const EscapeCase& c, std::ostream* out) {
  *out << c.what;
}

class EscapedTextTest : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(EscapedTextTest, ShowsTheTextAsSpelled) {
  EXPECT_EQ(common::EscapedText(GetParam().text), GetParam().shown);
}

using namespace std::string_literals;

// Some literals are split because a hex escape swallows all the hex digits after it: \xA0 directly
// before b would be one number.
INSTANTIATE_TEST_SUITE_P(
    Texts, EscapedTextTest,
    ::testing::Values(
        EscapeCase{"Czech letters kept", "\xC5\xA0\xC3\xA1rka \xC4\x8D\xC5\x99.txt",
                   "\xC5\xA0\xC3\xA1rka \xC4\x8D\xC5\x99.txt"},
        EscapeCase{"a turtle kept", "\xF0\x9F\x90\xA2", "\xF0\x9F\x90\xA2"},
        EscapeCase{"a no-break space kept (just past the C1 controls)",
                   "a\xC2\xA0"
                   "b",
                   "a\xC2\xA0"
                   "b"},
        EscapeCase{"a title-setting sequence", "\x1B]0;PWNED\ax.txt", "\\e]0;PWNED\\x07x.txt"},
        EscapeCase{"line ends and tab", "a\nb\rc\td", "a\\nb\\rc\\td"},
        EscapeCase{"NUL and DEL", "a\0b\x7F"s, "a\\x00b\\x7F"},
        EscapeCase{"a backslash, so that no escape can be forged", "byte\\xFF.txt",
                   "byte\\\\xFF.txt"},
        EscapeCase{"a byte that is not UTF-8", "byte\xFF.txt", "byte\\xFF.txt"},
        EscapeCase{"C1 control sequence introducer as a raw byte",
                   "a\x9B"
                   "31m",
                   "a\\x9B31m"},
        EscapeCase{"C1 control sequence introducer as UTF-8",
                   "a\xC2\x9B"
                   "31m",
                   "a\\u009B31m"},
        EscapeCase{"first and last C1 control", "\xC2\x80\xC2\x9F", "\\u0080\\u009F"},
        EscapeCase{"right-to-left override", "cod\xE2\x80\xAEtxt.exe", "cod\\u202Etxt.exe"},
        EscapeCase{"bidirectional isolates and marks",
                   "\xE2\x81\xA6\xE2\x81\xA9\xE2\x80\x8E\xE2\x80\x8F\xD8\x9C\xE2\x80\xAA",
                   "\\u2066\\u2069\\u200E\\u200F\\u061C\\u202A"},
        EscapeCase{"a narrow no-break space kept (just past the overrides)", "\xE2\x80\xAF",
                   "\xE2\x80\xAF"},
        EscapeCase{"Latin-1", "\xE9t\xE9.txt", "\\xE9t\\xE9.txt"},
        EscapeCase{"an overlong slash", "\xC0\xAF", "\\xC0\\xAF"},
        EscapeCase{"a UTF-16 surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
        EscapeCase{"beyond U+10FFFF", "\xF4\x90\x80\x80", "\\xF4\\x90\\x80\\x80"},
        EscapeCase{"a character cut short", "\xF0\x9F\x90", "\\xF0\\x9F\\x90"}));

TEST(EscapedText, DifferentTextsNeverLookAlike) {
  const std::string texts[] = {"\xFF", "\\xFF", "\x9B", "\xC2\x9B", "\\u009B", "\x1B", "\\e"};
  for (const std::string& a : texts) {
    for (const std::string& b : texts) {
      if (a != b) {
        EXPECT_NE(common::EscapedText(a), common::EscapedText(b)) << common::EscapedText(a);
      }
    }
  }
}

}  // namespace
}  // namespace zelva
