#pragma once

#include <chrono>
#include <cstdint>
#include <cstdio>

namespace zelva::render {

// A progress line on a terminal for work that takes longer than a second:
// commands read of the script's command count (what is known before the
// end, unlike the number of moves) and frames written, redrawn in place a few times a
// second and wiped at the end. Silent when the stream is not a terminal.
class Progress {
 public:
  explicit Progress(std::FILE* terminal,
                    std::chrono::milliseconds quietPeriod = std::chrono::seconds(1));
  ~Progress();
  Progress(const Progress&) = delete;
  Progress& operator=(const Progress&) = delete;

  void Commands(std::int64_t read, std::int32_t count);
  void Frames(std::int64_t written);
  // Wipes the line, if one was shown.
  void Finish();

 private:
  bool DueForRedraw();
  void Redraw();

  using Clock = std::chrono::steady_clock;
  std::FILE* out_;
  bool enabled_;
  std::chrono::milliseconds quietPeriod_;
  bool shown_ = false;
  Clock::time_point start_;
  Clock::time_point lastDrawn_;
  std::uint32_t callsSinceClock_ = 0;
  std::int64_t commands_ = 0;
  std::int32_t count_ = 0;
  std::int64_t frames_ = -1;
};

}  // namespace zelva::render
