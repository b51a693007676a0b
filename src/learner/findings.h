#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "learner/source_walker.h"
#include "learner/warning_kinds.h"

namespace zelva::learner {

// Marks a message where it is defined: the learners' reader names each
// message by its English text, which the message catalogues translate, and
// leaves translating and wording it to the front end.
constexpr const char* Marked(const char* message) {
  return message;
}

// One value a message is about, in the order its format takes them.
struct Argument {
  enum class Type {
    kNumber,   // %d, %lld or %llu
    kLetter,   // %c
    kText,     // %s, as it stands
    kQuoted,   // %s, script text to quote (control bytes, invisible characters)
    kMessage,  // %s, another marked message, translated in its turn
  };
  Type type = Type::kNumber;
  std::int64_t number = 0;  // kNumber, and the byte of kLetter
  std::string text;         // kText, kQuoted
  bool cut = false;         // kQuoted: the script text went on
  const char* message = nullptr;  // kMessage
};

Argument Number(std::int64_t value);
Argument Letter(char letter);
Argument Text(std::string_view text);
Argument Quote(std::string_view text, bool cut = false);
Argument Message(const char* message);

// A message with what it is about. A message whose format is itself made by
// a format takes its first `formatArguments` to make it, the rest after.
struct Remark {
  SourcePosition at;
  const char* message = nullptr;
  std::vector<Argument> arguments;
  std::size_t formatArguments = 0;
};

// One warning with the notes that explain it.
struct Finding {
  WarningKind kind = WarningKind::kBinary;
  Remark warning;
  std::vector<Remark> notes;
};

// The warnings about a script, at most a few of each kind kept, the rest
// only counted.
class FindingList {
 public:
  static constexpr std::uint64_t kShownPerKind = 10;

  void Warn(WarningKind kind, const SourcePosition& at, const char* message,
            std::vector<Argument> arguments = {});
  // A note to the last warning, at its place; left out with it when that was
  // not kept.
  void Note(const char* message, std::vector<Argument> arguments = {});
  // A note about another place, which its message names.
  void Note(const SourcePosition& at, const char* message, std::vector<Argument> arguments = {});
  // The last warning's remark, to make its message by a format.
  Remark* LastWarning() { return lastKept_ ? &kept_.back().warning : nullptr; }
  // Puts the kept warnings in the script's order.
  void Finish();

  std::uint64_t Total() const { return total_; }
  // In the script's order once finished.
  const std::vector<Finding>& Kept() const { return kept_; }
  std::uint64_t CountOf(WarningKind kind) const { return counts_[static_cast<std::size_t>(kind)]; }

 private:
  std::array<std::uint64_t, kWarningKindCount> counts_{};
  std::uint64_t total_ = 0;
  bool lastKept_ = false;
  std::vector<Finding> kept_;
};

}  // namespace zelva::learner
