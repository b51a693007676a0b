#pragma once

#include <cstddef>
#include <cstdint>

namespace zelva::learner {

// One translated message of a catalogue: its English text (and plural), and
// the translation's forms, one for each of the language's plural forms.
struct CatalogueEntry {
  const char* english;
  const char* englishPlural;  // null for a message without plural forms
  const char* const* forms;
  std::size_t formCount;
};

// A language's messages, generated from po/LANGUAGE.po at build time.
struct CatalogueTable {
  const char* code;  // "cs"
  const CatalogueEntry* entries;
  std::size_t size;
  std::size_t (*pluralForm)(std::uint64_t count);  // the catalogue's plural rule
};

// Every catalogue of po/, in the generated catalogue_tables.cpp.
extern const CatalogueTable kCatalogueTables[];
extern const std::size_t kCatalogueTableCount;

}  // namespace zelva::learner
