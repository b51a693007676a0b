/*
 * Measures the formatted text first, then writes it; a failed format gives an empty string.
 */
#include "description/sentence_format.h"

#include <cstdarg>
#include <cstdio>

namespace zelva::description {

std::string Formatted(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  // The measuring pass uses up args, so the writing pass needs its own copy.
  std::va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::string text;
  if (size > 0) {
    text.resize(static_cast<std::size_t>(size) + 1);
    std::vsnprintf(text.data(), text.size(), format, again);
    text.resize(static_cast<std::size_t>(size));
  }
  va_end(again);
  return text;
}

}  // namespace zelva::description
