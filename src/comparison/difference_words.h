#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "comparison/trace_matcher.h"
#include "learner/language.h"

namespace zelva::comparison {

// "Move 3, line 2 of the script: the model has the colour c(255,0,0), this
// script has the colour c(0,0,200)." in `language`; the line is left out
// when unknown.
std::string DifferenceText(const TraceDifference& difference, std::optional<std::uint64_t> line,
                           const learner::Language& language);

}  // namespace zelva::comparison
