#pragma once

#include <string>
#include <vector>

#include "batch/script_folder.h"

namespace zelva::batch {

// The stem of each script's outputs: its name without the last suffix
// ("alice.txt" gives "alice"), or its whole name where two scripts would
// share a stem ("a.txt" and "a.log" give "a.txt" and "a.log").
std::vector<std::string> OutputStems(const std::vector<ScriptEntry>& scripts);

}  // namespace zelva::batch
