/*
 * Supplies messages in English or in a language from the generated catalogue tables. English
 * returns the given text itself; a table language looks the text up and falls back to the English
 * when it finds no entry. The language objects are made on first use and live until the program
 * ends, so callers may hold the references and pointers they get.
 */
#include "learner/language.h"

#include <string_view>
#include <unordered_map>

#include "learner/catalogue_table.h"

namespace zelva::learner {
namespace {

// Zero takes the plural as well: 0 gives form 1, 1 gives form 0, 2 gives form 1.
std::uint64_t EnglishForm(std::uint64_t count) {
  return count == 1 ? 0 : 1;
}

class EnglishLanguage final : public Language {
 public:
  const char* Message(const char* english) const override { return english; }
  const char* Plural(const char* one, const char* many, std::uint64_t count) const override {
    return EnglishForm(count) == 0 ? one : many;
  }
};

// A catalogue's table, looked up as gettext looks up a compiled catalogue:
// by the English text, the form picked by the catalogue's plural rule.
class TableLanguage final : public Language {
 public:
  // The keys are views of the table's own strings, so nothing is copied and the table must outlive
  // this object. If an English text occurs twice, emplace keeps the first entry.
  explicit TableLanguage(const CatalogueTable& table) : table_(table) {
    for (std::size_t i = 0; i < table.size; ++i) entries_.emplace(table.entries[i].english, &table.entries[i]);
  }

  const char* Message(const char* english) const override {
    const CatalogueEntry* entry = Find(english);
    return entry == nullptr ? english : entry->forms[0];
  }

  // Entries are found by the singular text alone. A form number outside the entry's forms, such as
  // 2 where there are two, falls back to the English pair instead of reading past the array.
  const char* Plural(const char* one, const char* many, std::uint64_t count) const override {
    const CatalogueEntry* entry = Find(one);
    const std::size_t form = entry == nullptr ? 0 : table_.pluralForm(count);
    if (entry == nullptr || form >= entry->formCount) return EnglishForm(count) == 0 ? one : many;
    return entry->forms[form];
  }

 private:
  const CatalogueEntry* Find(const char* english) const {
    const auto found = entries_.find(english);
    return found == entries_.end() ? nullptr : found->second;
  }

  const CatalogueTable& table_;
  std::unordered_map<std::string_view, const CatalogueEntry*> entries_;
};

// Built once, at the first call, and never changed afterwards, so pointers to its elements stay
// valid. The order is that of kCatalogueTables, which lets BuiltInLanguage use one index for both.
const std::vector<TableLanguage>& Tables() {
  static const std::vector<TableLanguage> tables = [] {
    std::vector<TableLanguage> all;
    all.reserve(kCatalogueTableCount);
    for (std::size_t i = 0; i < kCatalogueTableCount; ++i) all.emplace_back(kCatalogueTables[i]);
    return all;
  }();
  return tables;
}

}  // namespace

const Language& English() {
  static const EnglishLanguage english;
  return english;
}

const Language* BuiltInLanguage(std::string_view code) {
  if (code == "en") return &English();
  for (std::size_t i = 0; i < kCatalogueTableCount; ++i) {
    if (code == kCatalogueTables[i].code) return &Tables()[i];
  }
  return nullptr;
}

std::vector<std::string_view> BuiltInLanguageCodes() {
  std::vector<std::string_view> codes{"en"};
  for (std::size_t i = 0; i < kCatalogueTableCount; ++i) codes.emplace_back(kCatalogueTables[i].code);
  return codes;
}

}  // namespace zelva::learner
