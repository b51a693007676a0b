#pragma once

#include <string>
#include <vector>

#include "batch/script_result.h"

namespace zelva::batch {

// "12.5" for a percent or a number of seconds: at most one decimal for
// percents, three for seconds, no trailing zeros.
std::string PercentText(double percent);
std::string SecondsText(double seconds);

// "call 7: model line-to 450 350, script line-to 451 350".
std::string DifferenceText(const TraceDifference& difference);

// The results in the order of the contact sheet: by name, or, with a model,
// those without a picture first, then by match, the weakest first.
std::vector<const ScriptResult*> SheetOrder(const std::vector<ScriptResult>& results, bool byMatch);

}  // namespace zelva::batch
