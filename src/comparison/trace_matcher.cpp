/*
 * Walks a script's drawing calls alongside a model's list and keeps the first place where they
 * part; Put takes each line in turn, and Finish, called after the last, catches a script that
 * stopped early.
 */
#include "comparison/trace_matcher.h"

#include <algorithm>

namespace zelva::comparison {

namespace {

constexpr std::string_view kYield = "yield";

}  // namespace

void TraceMatcher::Put(const canvas::TraceLine& line) {
  if (difference_) return;
  const std::string_view text = line.Text();
  if (text == kYield) {
    ++movesDone_;
    return;
  }
  const std::size_t call = calls_++;
  if (call < model_.size() && model_[call] == text) return;
  const std::string model = call < model_.size() ? model_[call] : std::string();
  // With two yields seen and five calls matched before this one, the difference is call 6 in move
  // 3.
  difference_ = TraceDifference{static_cast<std::int64_t>(call) + 1, model, std::string(text),
                                movesDone_ + 1};
}

std::optional<TraceDifference> TraceMatcher::Finish() {
  if (!difference_ && calls_ < model_.size()) {
    difference_ =
        TraceDifference{static_cast<std::int64_t>(calls_) + 1, model_[calls_], {}, movesDone_ + 1};
  }
  return difference_;
}

std::vector<std::string> DrawingCallsOf(std::vector<std::string> lines) {
  lines.erase(std::remove(lines.begin(), lines.end(), kYield), lines.end());
  return lines;
}

}  // namespace zelva::comparison
