/*
 * Supplies the sheet's wording of a difference in the user's language and the order of its cards.
 */
#include "batch/result_text.h"

#include <algorithm>

#include "check/messages.h"
#include "comparison/difference_words.h"

namespace zelva::batch {

namespace {

double MatchOf(const ScriptResult& result) {
  // Below any percentage, so results without a comparison sort ahead of a match of 0.
  return result.comparison ? result.comparison->MatchPercent() : -1.0;
}

}  // namespace

std::string DifferenceText(const comparison::TraceDifference& difference,
                           std::optional<std::uint64_t> line) {
  return comparison::DifferenceText(difference, line, check::UserLanguage());
}

std::vector<const ScriptResult*> SheetOrder(const std::vector<ScriptResult>& results,
                                            bool byMatch) {
  // The pointers are valid only while results lives and is not resized.
  std::vector<const ScriptResult*> order;
  for (const ScriptResult& result : results) order.push_back(&result);
  if (byMatch) {
    // Stable, so equal matches keep the order they came in.
    std::stable_sort(order.begin(), order.end(), [](const ScriptResult* a, const ScriptResult* b) {
      return MatchOf(*a) < MatchOf(*b);
    });
  }
  return order;
}

}  // namespace zelva::batch
