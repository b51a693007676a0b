#pragma once

#include <optional>

#include "learner/findings.h"
#include "learner/source_walker.h"
#include "scripts/byte_source.h"

namespace zelva::learner {

// A script is text: a NUL byte near its start means it is something else.
// Where the first one in the script's first 64 KiB stands, if any.
std::optional<SourcePosition> FindNulByte(scripts::ByteSource& script);

// Warns, and returns true, when `script` is no script but something else,
// which is then not checked at all.
bool WarnIfNotText(scripts::ByteSource& script, FindingList& findings);

}  // namespace zelva::learner
