/*
 * Turns the results of a batch into the text of summary.csv. Each ScriptResult is copied into a
 * grading::GradedScript, and the grading code lays out the table in the user's language.
 */
#include "batch/summary_csv.h"

#include <langinfo.h>
#include <locale.h>

#include "check/messages.h"

namespace zelva::batch {

namespace {

grading::GradedScript GradedScriptOf(const ScriptResult& result) {
  grading::GradedScript graded;
  graded.name = result.name;
  graded.status = GradeStatusOf(result.status);
  graded.message = result.message;
  graded.warnings = result.warnings;
  graded.commands = result.commands;
  graded.forwardMoves = result.forwardMoves;
  graded.seconds = result.seconds;
  graded.checkWarnings = result.checkWarnings;
  // Only the first of the shown warnings goes into the table; without one, firstWarning is left
  // unset.
  if (!result.checkShown.empty()) {
    const check::CheckWarning& first = result.checkShown.front();
    graded.firstWarning = grading::FirstWarning{first.at.line, first.at.column, first.message};
  }
  graded.comparison = result.comparison;
  graded.alignment = result.alignment;
  graded.firstDifference = result.firstDifference;
  graded.differenceLine = result.differenceLine;
  graded.passed = result.passed;
  return graded;
}

}  // namespace

// Reads the environment's locale into an object of its own, so the locale of the process stays as
// it is. An unknown locale gives the default style.
CsvStyle LocaleCsvStyle() {
  const locale_t locale = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return {};
  const std::string radix = ::nl_langinfo_l(RADIXCHAR, locale);
  ::freelocale(locale);
  // Where the decimal sign is a comma, as in "1,5", fields are parted by semicolons instead.
  return radix == "," ? CsvStyle{';', ','} : CsvStyle{};
}

std::string SummaryCsv(const std::vector<ScriptResult>& results, bool withModel,
                       const CsvStyle& style, bool aligned) {
  std::vector<grading::GradedScript> graded;
  graded.reserve(results.size());
  for (const ScriptResult& result : results) graded.push_back(GradedScriptOf(result));
  return grading::SummaryCsv(graded, {withModel, aligned}, style, check::UserLanguage());
}

}  // namespace zelva::batch
