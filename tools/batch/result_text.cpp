#include "batch/result_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "check/messages.h"
#include "comparison/difference_words.h"

namespace zelva::batch {

namespace {

std::string Trimmed(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return Trimmed(buffer);
}

double MatchOf(const ScriptResult& result) {
  return result.comparison ? result.comparison->MatchPercent() : -1.0;
}

}  // namespace

std::string PercentText(double percent) {
  // Rounded down, so that a near miss never shows as a full match.
  return Fixed(std::floor(percent * 10.0 + 1e-9) / 10.0, 1);
}

std::string SecondsText(double seconds) {
  return Fixed(seconds, 3);
}

std::string DifferenceText(const comparison::TraceDifference& difference,
                           std::optional<std::uint64_t> line) {
  return comparison::DifferenceText(difference, line, check::UserLanguage());
}

std::string LocalDecimal(std::string number, char decimalSeparator) {
  for (char& c : number) {
    if (c == '.') c = decimalSeparator;
  }
  return number;
}

std::vector<const ScriptResult*> SheetOrder(const std::vector<ScriptResult>& results,
                                            bool byMatch) {
  std::vector<const ScriptResult*> order;
  for (const ScriptResult& result : results) order.push_back(&result);
  if (byMatch) {
    std::stable_sort(order.begin(), order.end(), [](const ScriptResult* a, const ScriptResult* b) {
      return MatchOf(*a) < MatchOf(*b);
    });
  }
  return order;
}

}  // namespace zelva::batch
