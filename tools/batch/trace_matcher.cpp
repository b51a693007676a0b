/*
 * Compares a script's drawing calls with the model's while the trace is being written. Bytes
 * printed to the stream reach Write, which gathers them into lines for TakeLine; Finish flushes
 * the stream and then reports calls the script lacks.
 */
#include "batch/trace_matcher.h"

#include "common/exception.h"

namespace zelva::batch {

namespace {

constexpr std::string_view kYield = "yield";

}  // namespace

TraceMatcher::TraceMatcher(const std::vector<std::string>& modelCalls) : model_(modelCalls) {
  const cookie_io_functions_t functions{nullptr, &TraceMatcher::Write, nullptr, nullptr};
  stream_ = ::fopencookie(this, "w", functions);
  if (stream_ == nullptr) throw Exception("Cannot compare the drawing calls: out of memory");
}

TraceMatcher::~TraceMatcher() {
  // Closing can still flush bytes into Write, which the members are alive to take.
  std::fclose(stream_);
}

ssize_t TraceMatcher::Write(void* cookie, const char* data, std::size_t size) {
  auto& self = *static_cast<TraceMatcher*>(cookie);
  // A chunk may end inside a line, so line_ carries the rest over. After a difference the bytes
  // are dropped but reported as written, lest the stream see an error.
  for (std::size_t i = 0; i < size && !self.difference_; ++i) {
    if (data[i] != '\n') {
      self.line_ += data[i];
      continue;
    }
    self.TakeLine(self.line_);
    self.line_.clear();
  }
  return static_cast<ssize_t>(size);
}

void TraceMatcher::TakeLine(std::string_view line) {
  if (line == kYield) {
    ++movesDone_;
    return;
  }
  const std::size_t call = calls_++;
  if (call < model_.size() && model_[call] == line) return;
  const std::string model = call < model_.size() ? model_[call] : std::string();
  // If the third call differs after one yield, this records call 3 and move 2.
  difference_ = TraceDifference{static_cast<std::int64_t>(call) + 1, model, std::string(line),
                                movesDone_ + 1};
}

std::optional<TraceDifference> TraceMatcher::Finish() {
  std::fflush(stream_);
  if (!difference_ && calls_ < model_.size()) {
    difference_ =
        TraceDifference{static_cast<std::int64_t>(calls_) + 1, model_[calls_], {}, movesDone_ + 1};
  }
  return difference_;
}

std::vector<std::string> DrawingCallsOf(std::string_view trace) {
  std::vector<std::string> calls;
  while (!trace.empty()) {
    const std::size_t end = std::min(trace.find('\n'), trace.size());
    const std::string_view line = trace.substr(0, end);
    if (line != kYield) calls.emplace_back(line);
    trace.remove_prefix(std::min(end + 1, trace.size()));
  }
  return calls;
}

}  // namespace zelva::batch
