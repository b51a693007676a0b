/*
 * Words the learner's findings in the user's language, either as printed lines through Finish or
 * as CheckWarning values through Shown.
 */
#include "check/diagnostics.h"

#include "check/messages.h"
#include "learner/wording.h"

namespace zelva::check {

std::vector<CheckWarning> Diagnostics::Shown() const {
  std::vector<CheckWarning> shown;
  for (const learner::Finding& finding : findings_.Kept()) {
    CheckWarning& warning = shown.emplace_back();
    warning.kind = finding.kind;
    warning.at = finding.warning.at;
    warning.message = learner::Worded(finding.warning, UserLanguage());
    for (const learner::Remark& note : finding.notes) {
      warning.notes.push_back({note.at, learner::Worded(note, UserLanguage())});
    }
  }
  return shown;
}

// The findings are finished even when nothing is printed, because Shown relies on their order
// afterwards. The flush brings the lines out before the caller goes on.
void Diagnostics::Finish() {
  findings_.Finish();
  if (out_ == nullptr) return;
  for (const learner::CheckLine& line : learner::CheckLines(findings_, UserLanguage())) {
    std::fprintf(out_, "%s\n", learner::PrintedCheckLine(file_, line).c_str());
  }
  std::fflush(out_);
}

}  // namespace zelva::check
