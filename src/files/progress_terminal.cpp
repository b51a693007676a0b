/*
 * Sends the caller to in-place redrawing just for a terminal, and an unset TERM still counts as
 * capable.
 */
#include "files/progress_terminal.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>

namespace zelva::files {

bool RedrawsProgressInPlace(std::FILE* stream) {
  if (stream == nullptr || ::isatty(::fileno(stream)) != 1) return false;
  const char* term = std::getenv("TERM");
  return term == nullptr || std::strcmp(term, "dumb") != 0;
}

}  // namespace zelva::files
