/*
 * Keeps a progress line at the bottom of a terminal and rewrites it in place. Show draws it and
 * Finish wipes it; Report wipes it before printing a lasting line, and the next Show draws it
 * again below. The flag shown_ tells whether there is a line to wipe.
 */
#include "batch/batch_progress.h"

#include "common/escaped_text.h"
#include "files/progress_terminal.h"

namespace zelva::batch {

namespace {

constexpr auto kRedrawPeriod = std::chrono::milliseconds(100);

}  // namespace

BatchProgress::BatchProgress(std::FILE* terminal, std::size_t total)
    : out_(terminal), enabled_(files::RedrawsProgressInPlace(terminal)), total_(total) {}

BatchProgress::~BatchProgress() {
  Finish();
}

void BatchProgress::Show(std::size_t done, std::size_t failed) {
  if (!enabled_) return;
  // A class of small scripts finishes thousands a second: redraw a few times a second.
  const Clock::time_point now = Clock::now();
  // The first drawing, one after a Report and the last never wait.
  if (shown_ && done < total_ && now - lastDrawn_ < kRedrawPeriod) return;
  lastDrawn_ = now;
  std::fprintf(out_, "\r\033[Kzelva-render: %zu of %zu scripts, %zu failed", done, total_, failed);
  std::fflush(out_);
  shown_ = true;
}

void BatchProgress::Report(const std::string& line) {
  Finish();
  std::fprintf(out_, "zelva-render: %s\n", common::EscapedText(line).c_str());
  std::fflush(out_);
}

void BatchProgress::Finish() {
  if (!shown_) return;
  std::fputs("\r\033[K", out_);
  std::fflush(out_);
  shown_ = false;
}

}  // namespace zelva::batch
