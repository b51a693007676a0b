#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "comparison/ink_alignment.h"
#include "comparison/picture_comparison.h"
#include "comparison/trace_matcher.h"
#include "grading/csv_text.h"
#include "learner/language.h"

namespace zelva::grading {

enum class GradeStatus { kRendered, kFailed, kTimedOut, kSkipped };

// The status in English, as the catalogue names it.
const char* StatusName(GradeStatus status);

// The first warning --check finds in a script.
struct FirstWarning {
  std::uint64_t line = 0;
  std::uint64_t column = 0;
  std::string message;  // in the table's language, what it quotes of the script escaped
};

// What grading one script found: the facts of one row of summary.csv,
// whichever front end graded it.
struct GradedScript {
  std::string name;  // as handed in: a file name, not yet escaped
  GradeStatus status = GradeStatus::kFailed;
  std::string message;                // why it failed or was skipped, as the failure said it
  std::vector<std::string> warnings;  // what writing its pictures warned about, in English
  std::optional<std::int32_t> commands;
  std::optional<std::int32_t> forwardMoves;
  double seconds = 0.0;
  std::optional<std::uint64_t> checkWarnings;
  std::optional<FirstWarning> firstWarning;
  std::optional<comparison::PictureComparison> comparison;
  std::optional<comparison::PixelOffset> alignment;  // how far the picture was moved onto the model
  std::optional<comparison::TraceDifference> firstDifference;
  std::optional<std::uint64_t> differenceLine;
  bool passed = false;
};

// Which columns the table has: the comparison's only with a model, and at
// the end (so that readers of the others keep working) the move of each
// picture when the pictures were aligned with the model.
struct TableColumns {
  bool withModel = false;
  bool aligned = false;
};

// The cells of a row, in the order of the header.
std::vector<std::string> SummaryHeader(TableColumns columns);
std::vector<std::string> SummaryCells(const GradedScript& script, TableColumns columns,
                                      const CsvStyle& style, const learner::Language& language);

// summary.csv: UTF-8 with a byte-order mark (which spreadsheets need to take
// it as UTF-8), a header and one row per script, in the scripts' order.
// Column names stay English, as programs read the table by them; statuses
// and sentences are in `language`.
std::string SummaryCsv(const std::vector<GradedScript>& scripts, TableColumns columns,
                       const CsvStyle& style, const learner::Language& language);

// The pieces of summary.csv, for a front end that grades scripts one by one:
// the byte-order mark and header line, and each script's line.
std::string SummaryCsvHead(TableColumns columns, const CsvStyle& style);
std::string SummaryCsvLine(const GradedScript& script, TableColumns columns, const CsvStyle& style,
                           const learner::Language& language);

}  // namespace zelva::grading
