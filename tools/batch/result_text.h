#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "batch/script_result.h"

namespace zelva::batch {

// "12.5" for a percent or a number of seconds: at most one decimal for
// percents, three for seconds, no trailing zeros.
std::string PercentText(double percent);
std::string SecondsText(double seconds);

// "Move 3, line 2 of the script: the model has the colour c(255,0,0), this
// script has the colour c(0,0,200)." in the language of the messages; the
// line is left out when unknown.
std::string DifferenceText(const comparison::TraceDifference& difference,
                           std::optional<std::uint64_t> line);

// A number as the user's locale writes it: "12,5" where the decimal
// separator is a comma.
std::string LocalDecimal(std::string number, char decimalSeparator);

// The results in the order of the contact sheet: by name, or, with a model,
// those without a picture first, then by match, the weakest first.
std::vector<const ScriptResult*> SheetOrder(const std::vector<ScriptResult>& results, bool byMatch);

}  // namespace zelva::batch
