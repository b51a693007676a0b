#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "check/script_reading.h"

namespace zelva::check {

// One line per dispatch, in replay order: where the command began, the
// command as read with its numbers (a number in parentheses was not read,
// the value shown is the one the command kept), and what it did.
class ExplainPrinter final : public DispatchSink {
 public:
  ExplainPrinter(std::string fileName, std::FILE* out);

  void OnDispatch(const Dispatch& dispatch) override;
  void OnEnd(const ReadingEnd&) override {}
  std::uint64_t Lines() const { return lines_; }

 private:
  void WriteCommand(const Dispatch& dispatch);
  void WriteEffect(const Dispatch& dispatch);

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
  std::uint64_t lines_ = 0;
};

}  // namespace zelva::check
