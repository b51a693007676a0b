#include "check/messages.h"

#include <cstdarg>
#include <cstdio>
#include <vector>

// Apart from the catalogue lookup, so that a front end without catalogues
// (the web page, English only) words its messages with the same code.
namespace zelva::check {

std::string Format(const char* format, ...) {
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  va_copy(again, args);
  const int size = std::vsnprintf(nullptr, 0, format, args);
  va_end(args);
  std::vector<char> text(static_cast<std::size_t>(size > 0 ? size : 0) + 1);
  std::vsnprintf(text.data(), text.size(), format, again);
  va_end(again);
  return std::string(text.data(), text.size() - 1);
}

}  // namespace zelva::check
