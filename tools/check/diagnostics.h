#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/escaped_text.h"
#include "common/escaped_text.h"
#include "learner/findings.h"
#include "learner/source_walker.h"
#include "learner/warning_kinds.h"

namespace zelva::check {

struct CheckNote {
  learner::SourcePosition at;
  std::string message;
};

// One warning with the notes that explain it, in the user's language.
struct CheckWarning {
  learner::WarningKind kind = learner::WarningKind::kBinary;
  learner::SourcePosition at;
  std::string message;
  std::vector<CheckNote> notes;
};

// Writes warnings as compilers do ("FILE:LINE:COLUMN: warning: ... [kind]",
// then notes), in the order of the script, showing at most a few of each kind
// and counting the rest, in the user's language. With no `out` nothing is
// written: a batch keeps the warnings to show them on its contact sheet.
class Diagnostics {
 public:
  Diagnostics(std::string fileName, std::FILE* out)
      : file_(common::EscapedText(fileName)), out_(out) {}

  // Where the learners' reader puts its warnings.
  learner::FindingList& Findings() { return findings_; }
  // Puts the shown warnings in the script's order and writes them, then says
  // how many warnings of each kind were left out.
  void Finish();
  std::uint64_t Total() const { return findings_.Total(); }
  // The shown warnings in the user's language; in the script's order once finished.
  std::vector<CheckWarning> Shown() const;

 private:
  std::string file_;
  std::FILE* out_;
  learner::FindingList findings_;
};

}  // namespace zelva::check
