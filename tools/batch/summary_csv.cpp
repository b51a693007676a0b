#include "batch/summary_csv.h"

#include "batch/result_text.h"
#include "batch/web_text.h"

namespace zelva::batch {

namespace {

using Fields = std::vector<std::string>;

template <typename Number>
std::string Optional(const std::optional<Number>& value) {
  return value ? std::to_string(*value) : std::string();
}

void AddComparisonFields(const ScriptResult& result, Fields& fields) {
  if (const auto& c = result.comparison) {
    fields.insert(fields.end(),
                  {std::to_string(c->differingPixels), PercentText(c->ModelInkMatchedPercent()),
                   PercentText(c->PictureInkMatchedPercent()), PercentText(c->MatchPercent())});
  } else {
    fields.resize(fields.size() + 4);
  }
  fields.emplace_back(result.passed ? "pass" : "fail");
  if (const auto& d = result.firstDifference) {
    fields.insert(fields.end(), {std::to_string(d->call), CsvField(d->model), CsvField(d->script)});
  } else {
    fields.resize(fields.size() + 3);
  }
}

void AppendRow(const Fields& fields, std::string& csv) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) csv.push_back(',');
    csv.append(fields[i]);
  }
  csv.append("\r\n");
}

}  // namespace

std::string SummaryCsv(const std::vector<ScriptResult>& results, bool withModel) {
  Fields header{"script",  "status",  "commands",      "forward_moves",
                "seconds", "message", "check_warnings"};
  if (withModel) {
    header.insert(header.end(),
                  {"differing_pixels", "model_ink_matched_percent", "picture_ink_matched_percent",
                   "match_percent", "result", "first_differing_call", "model_call", "script_call"});
  }
  std::string csv;
  AppendRow(header, csv);
  for (const ScriptResult& result : results) {
    Fields fields{CsvField(result.name),         StatusName(result.status),
                  Optional(result.commands),     Optional(result.forwardMoves),
                  SecondsText(result.seconds),   CsvField(result.message),
                  Optional(result.checkWarnings)};
    if (withModel) AddComparisonFields(result, fields);
    AppendRow(fields, csv);
  }
  return csv;
}

}  // namespace zelva::batch
