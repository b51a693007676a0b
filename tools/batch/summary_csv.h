#pragma once

#include <string>
#include <vector>

#include "batch/script_result.h"

namespace zelva::batch {

// How a spreadsheet in the user's locale reads a CSV file: where numbers
// have a decimal comma, fields are separated by ";".
struct CsvStyle {
  char separator = ',';
  char decimal = '.';
};

// The style for the locale the environment names (LC_ALL, LC_NUMERIC, LANG).
CsvStyle LocaleCsvStyle();

// summary.csv: UTF-8 with a byte-order mark (which spreadsheets need to take
// it as UTF-8), a header and one row per script, in the scripts' order, with
// the comparison's columns when there is a model. Header, statuses and
// sentences in the language of the messages.
std::string SummaryCsv(const std::vector<ScriptResult>& results, bool withModel,
                       const CsvStyle& style = {});

}  // namespace zelva::batch
