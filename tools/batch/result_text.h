#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/script_result.h"
#include "grading/csv_text.h"

namespace zelva::batch {

using grading::LocalDecimal;
using grading::PercentText;
using grading::SecondsText;

// "Move 3, line 2 of the script: the model has the colour c(255,0,0), this
// script has the colour c(0,0,200)." in the language of the messages; the
// line is left out when unknown.
std::string DifferenceText(const comparison::TraceDifference& difference,
                           std::optional<std::uint64_t> line);

// The results in the order of the contact sheet: by name, or, with a model,
// those without a picture first, then by match, the weakest first.
std::vector<const ScriptResult*> SheetOrder(const std::vector<ScriptResult>& results, bool byMatch);

}  // namespace zelva::batch
