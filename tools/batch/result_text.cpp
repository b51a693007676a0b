#include "batch/result_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "check/messages.h"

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

// A drawing call ("pen-colour 255", "line-to 450 350") in the words of a
// script: "the colour c(255,0,0)", "a line to (450, 350)".
std::string CallInWords(const std::string& call) {
  long long a = 0;
  long long b = 0;
  if (std::sscanf(call.c_str(), "pen-colour %lld", &a) == 1) {
    return check::Format(check::Tr("the colour c(%lld,%lld,%lld)"), a & 255, a >> 8 & 255,
                         a >> 16 & 255);
  }
  if (std::sscanf(call.c_str(), "pen-width %lld", &a) == 1) {
    return check::Format(check::Tr("the pen p(%lld)"), a);
  }
  if (call == "pen-style solid") return check::Tr("the pen down");
  if (call == "pen-style clear") return check::Tr("the pen up");
  if (std::sscanf(call.c_str(), "line-to %lld %lld", &a, &b) == 2) {
    return check::Format(check::Tr("a line to (%lld, %lld)"), a, b);
  }
  if (std::sscanf(call.c_str(), "move-to %lld %lld", &a, &b) == 2) {
    return check::Format(check::Tr("a move to (%lld, %lld)"), a, b);
  }
  if (call.rfind("ellipse", 0) == 0) return check::Tr("the turtle marker");
  return call;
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

std::string DifferenceText(const comparison::TraceDifference& difference, std::optional<std::uint64_t> line) {
  const auto move = static_cast<long long>(difference.move);
  const std::string where =
      line ? check::Format(check::Tr("Move %lld, line %llu of the script"), move,
                           static_cast<unsigned long long>(*line))
           : check::Format(check::Tr("Move %lld"), move);
  const std::string model = CallInWords(difference.model);
  const std::string script = CallInWords(difference.script);
  if (difference.script.empty()) {
    return where + ": " +
           check::Format(check::Tr("the model has %s, but this script ends before it."),
                         model.c_str());
  }
  if (difference.model.empty()) {
    return where + ": " +
           check::Format(check::Tr("the model ends here, but this script has %s."),
                         script.c_str());
  }
  return where + ": " +
         check::Format(check::Tr("the model has %s, this script has %s."), model.c_str(),
                       script.c_str());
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
