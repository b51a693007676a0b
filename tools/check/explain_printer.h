#pragma once

#include <cstdio>
#include <string>

#include "learner/explain_lines.h"
#include "learner/wording.h"

namespace zelva::check {

// One line per dispatch, in replay order, in the user's language: where the
// command began, then the command and what it did as the core words them.
class ExplainPrinter final : public learner::ExplainLineSink {
 public:
  ExplainPrinter(std::string fileName, std::FILE* out);

  void OnLine(const learner::ExplainLine& line) override;

 private:
  std::string file_;
  std::FILE* out_;
  learner::ExplainWords words_;
  std::string text_;  // reused: a script may have millions of dispatches
};

}  // namespace zelva::check
