#pragma once

#include <cstdio>
#include <string>

#include "check/script_reading.h"

namespace zelva::check {

// One line per dispatch, in replay order: where the command began, the
// command as read with its numbers (a number in parentheses was not read,
// the value shown is the one the command kept), and what it did.
class ExplainPrinter final : public DispatchSink {
 public:
  ExplainPrinter(std::string fileName, std::FILE* out) : file_(std::move(fileName)), out_(out) {}

  void OnDispatch(const Dispatch& dispatch) override;
  void OnEnd(const ReadingEnd&) override {}

 private:
  std::string Effect(const Dispatch& dispatch) const;

  std::string file_;
  std::FILE* out_;
};

}  // namespace zelva::check
