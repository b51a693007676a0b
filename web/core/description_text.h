#pragma once

#include <string>

#include "scripts/script_session.h"

namespace zelva::web {

// What `zelva-render --describe --limit N [--mark] script.txt` writes on
// standard output (English): the picture the session's limit and mark draw,
// described one sentence a line.
std::string DescribeText(const ScriptSession& session);

}  // namespace zelva::web
