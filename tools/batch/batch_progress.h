#pragma once

#include <chrono>
#include <cstdio>
#include <string>

namespace zelva::batch {

// The line "N of M scripts, F failed" on a terminal, redrawn in place; shows
// nothing when the stream is not a terminal, or one without escapes (TERM=dumb).
class BatchProgress {
 public:
  BatchProgress(std::FILE* terminal, std::size_t total);
  ~BatchProgress();
  BatchProgress(const BatchProgress&) = delete;
  BatchProgress& operator=(const BatchProgress&) = delete;

  void Show(std::size_t done, std::size_t failed);
  // Prints one line of its own, above the progress line, escaped as EscapedText does
  // (the line names learners' files).
  void Report(const std::string& line);
  void Finish();

 private:
  std::FILE* out_;
  bool enabled_;
  std::size_t total_;
  bool shown_ = false;
  using Clock = std::chrono::steady_clock;
  Clock::time_point lastDrawn_;
};

}  // namespace zelva::batch
