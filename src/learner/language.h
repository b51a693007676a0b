#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace zelva::learner {

// The words of one language: each message, named by its English text, in
// that language. A message the language lacks stays English.
class Language {
 public:
  virtual ~Language() = default;
  __attribute__((format_arg(2))) virtual const char* Message(const char* english) const = 0;
  // The form of a message with a number in it that suits `count`.
  __attribute__((format_arg(2), format_arg(3))) virtual const char* Plural(
      const char* one, const char* many, std::uint64_t count) const = 0;
};

// The messages as the code writes them.
const Language& English();

// The languages the core words its messages in by itself, from the tables
// generated from the message catalogues: "en" and one for each po/*.po.
// Null for a code it does not know.
const Language* BuiltInLanguage(std::string_view code);
std::vector<std::string_view> BuiltInLanguageCodes();

}  // namespace zelva::learner
