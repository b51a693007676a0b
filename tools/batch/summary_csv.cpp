#include "batch/summary_csv.h"

#include <langinfo.h>
#include <locale.h>

#include "batch/result_text.h"
#include "batch/web_text.h"
#include "check/messages.h"
#include "common/escaped_text.h"

namespace zelva::batch {

namespace {

using Fields = std::vector<std::string>;
using check::Tr;

constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

template <typename Number>
std::string Optional(const std::optional<Number>& value) {
  return value ? std::to_string(*value) : std::string();
}

// The column names stay in English under every locale, as a program reads
// the table by them; the cells speak the user's language.
Fields Header(bool withModel) {
  Fields header{
      "script",  "status",         "commands",           "forward_moves",        "seconds",
      "message", "check_warnings", "first_warning_line", "first_warning_column", "first_warning"};
  if (withModel) {
    header.insert(header.end(),
                  {"differing_pixels", "model_ink_matched_percent", "picture_ink_matched_percent",
                   "match_percent", "result", "first_differing_call", "model_call", "script_call",
                   "first_difference"});
  }
  return header;
}

void AddCheckFields(const ScriptResult& result, const CsvStyle& style, Fields& fields) {
  fields.push_back(Optional(result.checkWarnings));
  if (result.checkShown.empty()) {
    fields.resize(fields.size() + 3);
    return;
  }
  // What the warning quotes of the script is escaped already.
  const check::CheckWarning& first = result.checkShown.front();
  fields.insert(fields.end(), {std::to_string(first.at.line), std::to_string(first.at.column),
                               CsvText(first.message, style.separator)});
}

void AddComparisonFields(const ScriptResult& result, const CsvStyle& style, Fields& fields) {
  const auto percent = [&style](double value) {
    return LocalDecimal(PercentText(value), style.decimal);
  };
  if (const auto& c = result.comparison) {
    fields.insert(fields.end(),
                  {std::to_string(c->differingPixels), percent(c->ModelInkMatchedPercent()),
                   percent(c->PictureInkMatchedPercent()), percent(c->MatchPercent())});
  } else {
    fields.resize(fields.size() + 4);
  }
  fields.emplace_back(result.passed ? Tr("pass") : Tr("fail"));
  if (const auto& d = result.firstDifference) {
    fields.insert(fields.end(),
                  {std::to_string(d->call), CsvText(d->model, style.separator),
                   CsvText(d->script, style.separator),
                   CsvText(DifferenceText(*d, result.differenceLine), style.separator)});
  } else {
    fields.resize(fields.size() + 4);
  }
}

// The message of a script that failed, or what writing its pictures warned about.
std::string MessageOf(const ScriptResult& result) {
  std::string message = result.message;
  for (const std::string& warning : result.warnings) {
    message += (message.empty() ? "" : "; ") + std::string(Tr(warning.c_str()));
  }
  return EscapedText(message);
}

void AppendRow(const Fields& fields, char separator, std::string& csv) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) csv.push_back(separator);
    csv.append(fields[i]);
  }
  csv.append("\r\n");
}

}  // namespace

CsvStyle LocaleCsvStyle() {
  const locale_t locale = ::newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(nullptr));
  if (locale == static_cast<locale_t>(nullptr)) return {};
  const std::string radix = ::nl_langinfo_l(RADIXCHAR, locale);
  ::freelocale(locale);
  return radix == "," ? CsvStyle{';', ','} : CsvStyle{};
}

std::string SummaryCsv(const std::vector<ScriptResult>& results, bool withModel,
                       const CsvStyle& style) {
  std::string csv = kByteOrderMark;
  AppendRow(Header(withModel), style.separator, csv);
  const char sep = style.separator;
  for (const ScriptResult& result : results) {
    Fields fields{CsvText(EscapedText(result.name), sep),
                  Tr(StatusName(result.status)),
                  Optional(result.commands),
                  Optional(result.forwardMoves),
                  LocalDecimal(SecondsText(result.seconds), style.decimal),
                  CsvText(MessageOf(result), sep)};
    AddCheckFields(result, style, fields);
    if (withModel) AddComparisonFields(result, style, fields);
    AppendRow(fields, sep, csv);
  }
  return csv;
}

}  // namespace zelva::batch
