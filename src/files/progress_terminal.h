#pragma once

#include <cstdio>

namespace zelva::files {

// Whether a progress line may be redrawn in place on `stream` ("\r" and the
// erase-line escape): a terminal that understands escapes, so not a file, a
// pipe, nor a terminal that says it is dumb (TERM=dumb, as in an editor's
// shell buffer).
bool RedrawsProgressInPlace(std::FILE* stream);

}  // namespace zelva::files
