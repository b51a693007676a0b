// The core's wording layer: a learner's text quoted by whole UTF-8
// characters, and the message tables generated from the catalogues.
#include <gtest/gtest.h>
#include <libintl.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>

#include <string>
#include <string_view>

#include "learner/catalogue_table.h"
#include "learner/language.h"
#include "learner/utf8_text.h"
#include "learner/wording.h"

namespace {

using namespace zelva::learner;

TEST(Utf8Text, TakesOnlyWholeWellFormedCharacters) {
  const struct {
    std::string_view text;
    std::size_t length;
  } cases[] = {
      {"a", 1},           {"\xC3\xA9x", 2},          {"\xE2\x82\xAC", 3},   {"\xF0\x9F\x98\x80", 4},
      {"\xC4", 0},        {"\xC4" "a", 0},           {"\x80", 0},           {"\xC0\x80", 0},
      {"\xE0\x80\x80", 0}, {"\xED\xA0\x80", 0},      {"\xF4\x90\x80\x80", 0}, {"\xFF", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(CharacterLength(c.text), c.length) << c.text;
  EXPECT_EQ(CutCharacterLength("ab\xC5"), 1u);
  EXPECT_EQ(CutCharacterLength("ab\xF0\x9F\x98"), 3u);
  EXPECT_EQ(CutCharacterLength("ab\xC5\xA1"), 0u);
  EXPECT_EQ(CutCharacterLength("ab\x80"), 0u);  // no character's start: shown, not dropped
}

TEST(Utf8Text, NamesStartWithLettersOfAnyLocale) {
  EXPECT_TRUE(StartsWithLetter("\xC5\xA1\xC3\xAD"));  // "ší"
  EXPECT_TRUE(StartsWithLetter("\xD0\x96"));          // Cyrillic Zhe
  EXPECT_FALSE(StartsWithLetter("\xC3\x97"));         // the multiplication sign
  EXPECT_FALSE(StartsWithLetter("\xE2\x88\x92"));     // the minus sign
  EXPECT_FALSE(StartsWithLetter("\xC5"));
}

TEST(Wording, QuotesTheLearnersTextByWholeCharacters) {
  const struct {
    std::string_view text;
    bool cut;
    std::string quoted;
  } cases[] = {
      {"\xC4\x9B", false, "'\xC4\x9B'"},              // ě
      {"\xC4", false, "'\\xC4'"},                     // a lone byte of no character
      {"f\xE8", false, "'f\\xE8'"},                   // Latin-1 text
      {"abc\xC5", true, "'abc...'"},                  // a character the cut left half
      {"a\xC2\xA0" "b\n\x01", false, "'a<no-break space>b\\n\\x01'"},
  };
  for (const auto& c : cases) EXPECT_EQ(Quoted(c.text, c.cut, English()), c.quoted);
}

TEST(Wording, TablesFromTheCataloguesFollowTheirPluralRule) {
  const Language* czech = BuiltInLanguage("cs");
  ASSERT_NE(czech, nullptr);
  const char* one = "%llu more [%s] warning is not shown.";
  const char* many = "%llu more [%s] warnings are not shown.";
  EXPECT_STREQ(czech->Plural(one, many, 1), "%llu další varování [%s] se nezobrazuje.");
  EXPECT_STREQ(czech->Plural(one, many, 3), "%llu další varování [%s] se nezobrazují.");
  EXPECT_STREQ(czech->Plural(one, many, 5), "%llu dalších varování [%s] se nezobrazuje.");
  EXPECT_STREQ(czech->Message("pen up"), "pero nahoře");
  EXPECT_STREQ(czech->Message("no such message"), "no such message");
  EXPECT_STREQ(czech->Plural("a thing", "things", 5), "things");
  EXPECT_EQ(BuiltInLanguage("xx"), nullptr);
  EXPECT_EQ(BuiltInLanguageCodes().front(), "en");
}


// The table the web core words with says what gettext says from the catalogue
// msgfmt compiled, for every message and plural form.
TEST(Wording, GeneratedTablesAgreeWithTheCompiledCatalogue) {
  ASSERT_EQ(setenv("LANGUAGE", "cs", 1), 0);
  ASSERT_NE(std::setlocale(LC_ALL, "C.UTF-8"), nullptr);
  bindtextdomain("zelva", ZELVA_BUILT_LOCALEDIR);
  const Language& czech = *BuiltInLanguage("cs");
  const CatalogueTable& table = kCatalogueTables[0];
  ASSERT_STREQ(table.code, "cs");
  ASSERT_GT(table.size, 100u);
  for (std::size_t i = 0; i < table.size; ++i) {
    const CatalogueEntry& entry = table.entries[i];
    if (entry.englishPlural == nullptr) {
      EXPECT_STREQ(czech.Message(entry.english), dgettext("zelva", entry.english));
      continue;
    }
    for (const unsigned long count : {1ul, 2ul, 4ul, 5ul, 21ul, 0ul}) {
      EXPECT_STREQ(czech.Plural(entry.english, entry.englishPlural, count),
                   dngettext("zelva", entry.english, entry.englishPlural, count))
          << entry.english << " " << count;
    }
  }
  std::setlocale(LC_ALL, "C");
}

}  // namespace
