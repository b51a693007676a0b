/*
 * Joins many picture changes into few repaints. A change asks at once when no action runs or the
 * frame interval since the last paint is over; otherwise it is put off until the frame timer, an
 * input pass with the frame due, or the end of the outermost action sends it. A request stays open
 * until Painted clears it, so changes in between need no new one.
 */
#include "ui/platform/repaint_pacing.h"

namespace zelva::ui {

void RepaintPacing::ActionEnded() {
  if (--actionsRunning_ == 0) emit OutermostActionEnded();
}

RepaintPacing::Picture::Picture(RepaintPacing* pacing, std::function<void()> repaint)
    : pacing_(pacing), repaint_(std::move(repaint)) {
  frameTimer_.setSingleShot(true);
  connect(&frameTimer_, &QTimer::timeout, this, [this] {
    // The wait is worked out afresh, since a paint in the meantime moves lastPaint_ and may put
    // the repaint off again.
    repaintPutOff_ = false;
    AskOrPutOff();
  });
  if (pacing == nullptr) return;
  connect(pacing, &RepaintPacing::InputPassStarting, this, [this] {
    if (repaintPutOff_) AskIfFrameCame();
  });
  // The picture as the actions leave it shows as soon as the program is back
  // in its message loop, however soon after the last repaint.
  connect(pacing, &RepaintPacing::OutermostActionEnded, this, [this] {
    if (repaintPutOff_) AskNow();
  });
}

void RepaintPacing::Picture::AskOrPutOff() {
  if (pacing_ == nullptr || !pacing_->ActionRunning()) {
    AskNow();
    return;
  }
  const auto wait = UntilNextFrame();
  if (wait <= wait.zero()) {
    AskNow();
    return;
  }
  repaintPutOff_ = true;
  // Rounded up so the timer is not set short: with 10.5 ms left it gets 11.
  frameTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(wait));
}

void RepaintPacing::Picture::AskIfFrameCame() {
  if (UntilNextFrame() <= std::chrono::steady_clock::duration::zero()) AskNow();
}

void RepaintPacing::Picture::AskNow() {
  frameTimer_.stop();
  repaintPutOff_ = false;
  repaintAsked_ = true;
  repaint_();
}

void RepaintPacing::Picture::Painted() {
  repaintAsked_ = false;
  if (pacing_ != nullptr) lastPaint_ = pacing_->Now();
}

// Needs a live pacing_, which callers must ensure; zero or less means the frame is due.
std::chrono::steady_clock::duration RepaintPacing::Picture::UntilNextFrame() const {
  return lastPaint_ + kFrameInterval - pacing_->Now();
}

}  // namespace zelva::ui
