/*
 * Keeps one status line up to date on a terminal without slowing down the work it reports.
 * Commands and Frames store the latest figures, and a redraw follows only when DueForRedraw allows
 * it.
 */
#include "render/progress.h"

#include <cinttypes>

#include "files/progress_terminal.h"

namespace zelva::render {

namespace {

constexpr auto kRedrawPeriod = std::chrono::milliseconds(100);
// Reading the clock after every move would cost more than many moves do.
constexpr std::uint32_t kCallsPerClockRead = 1024;

}  // namespace

Progress::Progress(std::FILE* terminal, std::chrono::milliseconds quietPeriod)
    : out_(terminal),
      enabled_(files::RedrawsProgressInPlace(terminal)),
      quietPeriod_(quietPeriod),
      start_(Clock::now()),
      lastDrawn_() {}

Progress::~Progress() {
  Finish();
}

void Progress::Commands(std::int64_t read, std::int32_t count) {
  commands_ = read;
  count_ = count;
  if (DueForRedraw()) Redraw();
}

void Progress::Frames(std::int64_t written) {
  frames_ = written;
  callsSinceClock_ = kCallsPerClockRead;  // frames are few: look at the clock every time
  if (DueForRedraw()) Redraw();
}

void Progress::Finish() {
  // A second call, such as the destructor's after an explicit one, writes nothing.
  if (!shown_) return;
  std::fputs("\r\033[K", out_);
  std::fflush(out_);
  shown_ = false;
}

bool Progress::DueForRedraw() {
  // The first 1023 counted calls return here without reading the clock; the 1024th goes on to the
  // time checks and restarts the count.
  if (!enabled_ || ++callsSinceClock_ < kCallsPerClockRead) return false;
  callsSinceClock_ = 0;
  const Clock::time_point now = Clock::now();
  if (now - start_ < quietPeriod_ || now - lastDrawn_ < kRedrawPeriod) return false;
  lastDrawn_ = now;
  return true;
}

void Progress::Redraw() {
  std::fprintf(out_, "\r\033[Kzelva-render: %" PRId64 " of %" PRId32 " commands", commands_,
               count_);
  // The count starts at -1, so frames are mentioned only after Frames has been called, even with
  // 0.
  if (frames_ >= 0) std::fprintf(out_, ", %" PRId64 " frames", frames_);
  std::fflush(out_);
  shown_ = true;
}

}  // namespace zelva::render
