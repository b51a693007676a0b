#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zelva::batch {

// Where a script's drawing calls first part from the model answer's.
struct TraceDifference {
  std::int64_t call = 0;  // 1 for the first drawing call
  std::string model;      // the model's call there, or empty when its calls have ended
  std::string script;     // the script's call there, or empty when its calls have ended
  std::int64_t move = 1;  // the forward move it belongs to: 1 + the moves done before it
};

// A stream to give a replay as its trace: it compares the calls written to it
// with the model's as they come, and keeps no more than the line at hand, so
// that a long script costs no memory for its trace.
class TraceMatcher {
 public:
  explicit TraceMatcher(const std::vector<std::string>& modelCalls);
  ~TraceMatcher();
  TraceMatcher(const TraceMatcher&) = delete;
  TraceMatcher& operator=(const TraceMatcher&) = delete;

  std::FILE* Stream() { return stream_; }
  // Flushes the stream; the first difference, if the calls differ at all.
  std::optional<TraceDifference> Finish();

 private:
  static ssize_t Write(void* cookie, const char* data, std::size_t size);
  void TakeLine(std::string_view line);

  const std::vector<std::string>& model_;
  std::FILE* stream_ = nullptr;
  std::string line_;
  std::size_t calls_ = 0;
  std::int64_t movesDone_ = 0;
  std::optional<TraceDifference> difference_;
};

// The drawing calls of a trace, one per line, without the yields between moves.
std::vector<std::string> DrawingCallsOf(std::string_view trace);

}  // namespace zelva::batch
