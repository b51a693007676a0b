#pragma once

#include <cstdint>

namespace zelva::description {

// Where the description's sentences get their words: English as written
// here, or a translation of them (the command line's message catalogues).
class WordCatalogue {
 public:
  virtual ~WordCatalogue() = default;
  __attribute__((format_arg(2))) virtual const char* Tr(const char* english) const = 0;
  __attribute__((format_arg(2), format_arg(3))) virtual const char* TrPlural(
      const char* one, const char* many, std::uint64_t count) const = 0;
};

// English as written, with English's one plural form.
class EnglishWords final : public WordCatalogue {
 public:
  const char* Tr(const char* english) const override { return english; }
  const char* TrPlural(const char* one, const char* many, std::uint64_t count) const override {
    return count == 1 ? one : many;
  }
};

}  // namespace zelva::description
