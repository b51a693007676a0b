/*
 * Turns graded scripts into the rows of a CSV table. SummaryHeader and SummaryCells build their
 * lists separately from the same TableColumns, so a column added, moved or dropped in one must
 * change in the other too. Cells are quoted and localised as they are made, and LineOf then merely
 * joins them. SummaryCsv is the head followed by one line per script, so a caller that writes the
 * pieces itself gets the same bytes if it keeps columns, style and language the same throughout.
 */
#include "grading/summary_table.h"

#include "common/escaped_text.h"
#include "comparison/difference_words.h"
#include "learner/findings.h"

namespace zelva::grading {

namespace {

using Cells = std::vector<std::string>;

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

template <typename Number>
std::string Optional(const std::optional<Number>& value) {
  // A missing value becomes an empty cell, which keeps "not known" apart from a real 0.
  return value ? std::to_string(*value) : std::string();
}

void AddCheckCells(const GradedScript& script, const CsvStyle& style, Cells& cells) {
  cells.push_back(Optional(script.checkWarnings));
  if (!script.firstWarning) {
    // Three empty cells stand in for line, column and message, so that the later columns stay
    // under their headings.
    cells.resize(cells.size() + 3);
    return;
  }
  // What the warning quotes of the script is escaped already, as on the terminal.
  const FirstWarning& first = *script.firstWarning;
  cells.insert(cells.end(), {std::to_string(first.line), std::to_string(first.column),
                             CsvText(first.message, style.separator)});
}

void AddComparisonCells(const GradedScript& script, const CsvStyle& style,
                        const learner::Language& language, Cells& cells) {
  const auto percent = [&style](double value) {
    // PercentText needs its dot until the trailing zeros are gone, so the decimal separator is
    // swapped last: 87.56 becomes "87.5", then "87,5" for a decimal comma.
    return LocalDecimal(PercentText(value), style.decimal);
  };
  if (const auto& c = script.comparison) {
    cells.insert(cells.end(),
                 {std::to_string(c->differingPixels), percent(c->ModelInkMatchedPercent()),
                  percent(c->PictureInkMatchedPercent()), percent(c->MatchPercent())});
  } else {
    cells.resize(cells.size() + 4);
  }
  // The result is written even when there is no comparison; `passed` alone decides it. With the
  // four cells before it and the four after, a model adds nine cells, as in the header.
  cells.emplace_back(language.Message(script.passed ? "pass" : "fail"));
  if (const auto& d = script.firstDifference) {
    const std::string words = comparison::DifferenceText(*d, script.differenceLine, language);
    cells.insert(cells.end(), {std::to_string(d->call), CsvText(d->model, style.separator),
                               CsvText(d->script, style.separator),
                               CsvText(words, style.separator)});
  } else {
    cells.resize(cells.size() + 4);
  }
}

// The message of a script that failed, or what writing its pictures warned about.
std::string MessageOf(const GradedScript& script, const learner::Language& language) {
  // Each warning is looked up in the language by its English text before joining, while the
  // script's own message goes in as it stands. An empty message with two warnings gives "first;
  // second", with no leading separator.
  std::string message = script.message;
  for (const std::string& warning : script.warnings) {
    message += (message.empty() ? "" : "; ") + std::string(language.Message(warning.c_str()));
  }
  return common::EscapedText(message);
}

// Adds no quoting, so a cell that may hold the separator, a quote or a line end must arrive
// already quoted.
std::string LineOf(const Cells& cells, char separator) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) line.push_back(separator);
    line.append(cells[i]);
  }
  return line + "\r\n";
}

}  // namespace

const char* StatusName(GradeStatus status) {
  switch (status) {
    case GradeStatus::kRendered:
      return learner::Marked("rendered");
    case GradeStatus::kFailed:
      return learner::Marked("failed");
    case GradeStatus::kTimedOut:
      return learner::Marked("timed out");
    case GradeStatus::kSkipped:
      return learner::Marked("skipped");
  }
  // Reached just by a value outside the enumerators, which then reads as a failure.
  return learner::Marked("failed");
}

std::vector<std::string> SummaryHeader(TableColumns columns) {
  Cells header{"script",         "status",
               "commands",       "forward_moves",
               "seconds",        "message",
               "check_warnings", "first_warning_line",
               "first_warning_column", "first_warning"};
  if (columns.withModel) {
    header.insert(header.end(),
                  {"differing_pixels", "model_ink_matched_percent", "picture_ink_matched_percent",
                   "match_percent", "result", "first_differing_call", "model_call", "script_call",
                   "first_difference"});
  }
  if (columns.aligned) header.insert(header.end(), {"aligned_dx", "aligned_dy"});
  return header;
}

std::vector<std::string> SummaryCells(const GradedScript& script, TableColumns columns,
                                      const CsvStyle& style, const learner::Language& language) {
  const char sep = style.separator;
  // The name is escaped before CsvText, so that the formula check and the quoting see the text
  // that is really written.
  Cells cells{CsvText(common::EscapedText(script.name), sep),
              language.Message(StatusName(script.status)),
              Optional(script.commands),
              Optional(script.forwardMoves),
              LocalDecimal(SecondsText(script.seconds), style.decimal),
              CsvText(MessageOf(script, language), sep)};
  AddCheckCells(script, style, cells);
  if (columns.withModel) AddComparisonCells(script, style, language, cells);
  if (columns.aligned) {
    // A script without an alignment keeps both cells, left empty, as the columns depend on the
    // table and not on the script.
    const auto& offset = script.alignment;
    cells.push_back(offset ? std::to_string(offset->dx) : std::string());
    cells.push_back(offset ? std::to_string(offset->dy) : std::string());
  }
  return cells;
}

std::string SummaryCsvHead(TableColumns columns, const CsvStyle& style) {
  return kByteOrderMark + LineOf(SummaryHeader(columns), style.separator);
}

std::string SummaryCsvLine(const GradedScript& script, TableColumns columns, const CsvStyle& style,
                           const learner::Language& language) {
  return LineOf(SummaryCells(script, columns, style, language), style.separator);
}

std::string SummaryCsv(const std::vector<GradedScript>& scripts, TableColumns columns,
                       const CsvStyle& style, const learner::Language& language) {
  std::string csv = SummaryCsvHead(columns, style);
  for (const GradedScript& script : scripts) {
    csv += SummaryCsvLine(script, columns, style, language);
  }
  return csv;
}

}  // namespace zelva::grading
