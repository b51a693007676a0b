#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "check/source_walker.h"

namespace zelva::check {

enum class WarningKind {
  kBinary,
  kUnknownCommand,
  kHiddenCommand,
  kOtherLanguage,
  kNameReadAs,
  kMissingNumber,
  kNumberCut,
  kExtraText,
  kOctal,
  kWraps,
  kColourRange,
  kPenUp,
  kOffPicture,
  kNeverRead,
  kTextAfterEnd,
  kMoveLimit,
  kCtrlZ,
  kCount
};

// Writes warnings as compilers do ("FILE:LINE:COLUMN: warning: ... [kind]",
// then notes), showing at most a few of each kind and counting the rest.
// With no `out` nothing is written: a batch only counts the warnings.
class Diagnostics {
 public:
  static constexpr std::uint64_t kShownPerKind = 10;

  Diagnostics(std::string fileName, std::FILE* out) : file_(std::move(fileName)), out_(out) {}

  void Warn(WarningKind kind, const SourcePosition& at, const std::string& message);
  // A note to the last warning; left out with it when that was not shown.
  void Note(const SourcePosition& at, const std::string& message);
  // Says how many warnings of each kind were left out.
  void Finish();
  std::uint64_t Total() const { return total_; }
  // "LINE:COLUMN: message [kind]" of the first warning, or empty.
  const std::string& FirstWarning() const { return firstWarning_; }

 private:
  void Write(const SourcePosition& at, const char* label, const std::string& message);

  std::string file_;
  std::FILE* out_;
  std::array<std::uint64_t, static_cast<std::size_t>(WarningKind::kCount)> counts_{};
  std::uint64_t total_ = 0;
  bool lastShown_ = false;
  std::string firstWarning_;
};

const char* KindName(WarningKind kind);

// Text from the script as a message may quote it: control bytes escaped,
// "..." where it was cut.
std::string Quoted(std::string_view text, bool cut = false);

}  // namespace zelva::check
