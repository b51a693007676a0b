#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/trace_canvas.h"

namespace zelva::comparison {

// Where a script's drawing calls first part from the model answer's.
struct TraceDifference {
  std::int64_t call = 0;  // 1 for the first drawing call
  std::string model;      // the model's call there, or empty when its calls have ended
  std::string script;     // the script's call there, or empty when its calls have ended
  std::int64_t move = 1;  // the forward move it belongs to: 1 + the moves done before it
};

// A sink to give a replay as its trace: it compares the calls put into it
// with the model's as they come and keeps none of them, so that a long
// script costs no memory for its trace.
class TraceMatcher final : public canvas::TraceSink {
 public:
  explicit TraceMatcher(const std::vector<std::string>& modelCalls) : model_(modelCalls) {}

  void Put(const canvas::TraceLine& line) override;
  // The first difference, if the calls differ at all.
  std::optional<TraceDifference> Finish();

 private:
  const std::vector<std::string>& model_;
  std::size_t calls_ = 0;
  std::int64_t movesDone_ = 0;
  std::optional<TraceDifference> difference_;
};

// The drawing calls among a trace's lines, without the yields between moves.
std::vector<std::string> DrawingCallsOf(std::vector<std::string> lines);

}  // namespace zelva::comparison
