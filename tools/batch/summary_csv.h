#pragma once

#include <string>
#include <vector>

#include "batch/script_result.h"
#include "grading/summary_table.h"

namespace zelva::batch {

using grading::CsvStyle;

// The style for the locale the environment names (LC_ALL, LC_NUMERIC, LANG).
CsvStyle LocaleCsvStyle();

// summary.csv as grading::SummaryCsv writes it, in the language of the messages.
std::string SummaryCsv(const std::vector<ScriptResult>& results, bool withModel,
                       const CsvStyle& style = {}, bool aligned = false);

}  // namespace zelva::batch
