#pragma once

#include "render/render_options.h"

namespace zelva::describe {

// zelva-render --describe: the picture the options ask for (--limit,
// --mark), described in the user's language, one sentence a line on
// standard output. Returns 0, or 1 when the script cannot be read or the
// description cannot be written.
int RunDescribe(const render::RenderOptions& options);

}  // namespace zelva::describe
