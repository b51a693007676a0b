#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "learner/source_walker.h"
#include "learner/warning_kinds.h"

namespace zelva::check {

struct CheckNote {
  SourcePosition at;
  std::string message;
};

// One warning with the notes that explain it.
struct CheckWarning {
  WarningKind kind = WarningKind::kBinary;
  SourcePosition at;
  std::string message;
  std::vector<CheckNote> notes;
};

// Writes warnings as compilers do ("FILE:LINE:COLUMN: warning: ... [kind]",
// then notes), in the order of the script, showing at most a few of each kind
// and counting the rest. With no `out` nothing is written: a batch keeps the
// warnings to show them on its contact sheet.
class Diagnostics {
 public:
  static constexpr std::uint64_t kShownPerKind = 10;

  Diagnostics(std::string fileName, std::FILE* out) : file_(std::move(fileName)), out_(out) {}

  void Warn(WarningKind kind, const SourcePosition& at, const std::string& message);
  // A note to the last warning, at its place; left out with it when that was
  // not shown.
  void Note(const std::string& message);
  // A note about another place, which its message names.
  void Note(const SourcePosition& at, const std::string& message);
  // Puts the shown warnings in the script's order and writes them, then says
  // how many warnings of each kind were left out.
  void Finish();
  std::uint64_t Total() const { return total_; }
  // The shown warnings; in the script's order once finished.
  const std::vector<CheckWarning>& Shown() const { return shown_; }

 private:
  void Write(const SourcePosition& at, const char* label, const std::string& message);

  std::string file_;
  std::FILE* out_;
  std::array<std::uint64_t, kWarningKindCount> counts_{};
  std::uint64_t total_ = 0;
  bool lastShown_ = false;
  std::vector<CheckWarning> shown_;
};

// "LINE:COLUMN: message [kind]".
std::string WarningLine(const CheckWarning& warning);

// Text from the script as a message may quote it: control bytes escaped,
// characters one cannot see named, "..." where it was cut.
std::string Quoted(std::string_view text, bool cut = false);

// The name of the character one cannot see that starts `text` ("no-break
// space"), with its length in bytes; a null name when there is none.
struct InvisibleCharacter {
  const char* name;  // as a message names it, translated when used
  std::size_t length;
};
InvisibleCharacter InvisibleAt(std::string_view text);

}  // namespace zelva::check
