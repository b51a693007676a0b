#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "learner/explain_lines.h"

namespace zelva::check {

// One line per dispatch, in replay order: where the command began, the
// command as read with its numbers (a number in parentheses was not read,
// the value shown is the one the command kept), and what it did.
class ExplainPrinter final : public ExplainLineSink {
 public:
  ExplainPrinter(std::string fileName, std::FILE* out);

  void OnLine(const ExplainLine& line) override;

 private:
  void WriteCommand(const ExplainLine& line);
  void WriteEffect(const ExplainLine& line);

  std::string file_;
  std::FILE* out_;
  // Looked up once: a script may have millions of dispatches.
  const char* turn_;
  const char* penDown_;
  const char* penUp_;
  const char* colour_;
  const char* line_;
  const char* move_;
  const char* nothing_;
};

}  // namespace zelva::check
