/*
 * Builds message arguments and collects warnings, capping how many of each kind are kept while
 * counting them all. Notes attach to the latest warning, so Warn comes first, then its notes, and
 * Finish after the last of them.
 */
#include "learner/findings.h"

#include <algorithm>

namespace zelva::learner {
namespace {

bool Before(const Finding& a, const Finding& b) {
  const SourcePosition& x = a.warning.at;
  const SourcePosition& y = b.warning.at;
  return x.line != y.line ? x.line < y.line : x.column < y.column;
}

}  // namespace

Argument Number(std::int64_t value) {
  return {Argument::Type::kNumber, value, {}, false, nullptr};
}

// The cast keeps the byte's value from 0 to 255: 0xE9 is stored as 233, not as -23 where char is
// signed.
Argument Letter(char letter) {
  return {Argument::Type::kLetter, static_cast<unsigned char>(letter), {}, false, nullptr};
}

Argument Text(std::string_view text) {
  return {Argument::Type::kText, 0, std::string(text), false, nullptr};
}

Argument Quote(std::string_view text, bool cut) {
  return {Argument::Type::kQuoted, 0, std::string(text), cut, nullptr};
}

Argument Message(const char* message) {
  return {Argument::Type::kMessage, 0, {}, false, message};
}

void FindingList::Warn(WarningKind kind, const SourcePosition& at, const char* message,
                       std::vector<Argument> arguments) {
  ++total_;
  const std::uint64_t seen = ++counts_[static_cast<std::size_t>(kind)];
  // The count already includes this warning, so the tenth of a kind is kept and the eleventh only
  // counted. Its notes are then dropped as well.
  lastKept_ = seen <= kShownPerKind;
  if (lastKept_) kept_.push_back({kind, {at, message, std::move(arguments), 0}, {}});
}

void FindingList::Note(const char* message, std::vector<Argument> arguments) {
  if (lastKept_) Note(kept_.back().warning.at, message, std::move(arguments));
}

void FindingList::Note(const SourcePosition& at, const char* message,
                       std::vector<Argument> arguments) {
  if (lastKept_) kept_.back().notes.push_back({at, message, std::move(arguments), 0});
}

// Sorting moves the entries, so the last one need no longer be the latest warning; a note added
// afterwards could join the wrong one.
void FindingList::Finish() {
  // The warnings of each kind come in the script's order; only warnings told
  // at the end (nothing drawn, the text never read) come later than their place.
  std::stable_sort(kept_.begin(), kept_.end(), Before);
}

}  // namespace zelva::learner
