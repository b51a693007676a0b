#pragma once

#include <string>
#include <vector>

#include "batch/script_result.h"

namespace zelva::batch {

// summary.csv: a header and one row per script, in the scripts' order, with
// the comparison's columns when there is a model.
std::string SummaryCsv(const std::vector<ScriptResult>& results, bool withModel);

}  // namespace zelva::batch
