#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <functional>

namespace zelva::ui {

// When a running action lets the window system in, and when the picture is
// repainted meanwhile. A replay draws a line and yields after every forward
// move, up to millions of times a second, and both a pass over the window
// system's queue and a repaint of the picture cost far more than a move. So
// while actions run, the queue is passed over at most once per input
// interval and the picture repainted at most once per frame, and once more
// as the outermost action ends; outside actions every change shows at once.
// Time comes from the clock given, so that tests can drive it.
class RepaintPacing : public QObject {
  Q_OBJECT

 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Clock = std::function<TimePoint()>;
  class Picture;

  // The shortest time from the end of one pass over the queue to the start
  // of the next.
  static constexpr std::chrono::milliseconds kInputInterval{1};
  // The shortest time between two repaints while actions run: one display
  // frame, so the picture still grows smoothly and the replay keeps its speed.
  static constexpr std::chrono::milliseconds kFrameInterval{16};

  static TimePoint SteadyNow() { return std::chrono::steady_clock::now(); }

  explicit RepaintPacing(Clock clock = SteadyNow) : clock_(std::move(clock)) {}
  // Times taken from the clock before stay as they were: a clock put in
  // later must not run behind them.
  void UseClock(Clock clock) { clock_ = std::move(clock); }
  TimePoint Now() const { return clock_(); }

  // Asked at every yield of a running action: whether to pass over the queue.
  bool InputPassDue() const { return Now() - lastInputPass_ >= kInputInterval; }
  // Around the pass: pictures whose frame has come ask for their repaint
  // first, so that it is painted in this pass.
  void StartInputPass() { emit InputPassStarting(); }
  void FinishInputPass() { lastInputPass_ = Now(); }

  void ActionStarted() { ++actionsRunning_; }
  void ActionEnded();
  bool ActionRunning() const { return actionsRunning_ > 0; }

 signals:
  void InputPassStarting();
  void OutermostActionEnded();

 private:
  Clock clock_;
  TimePoint lastInputPass_{};
  int actionsRunning_ = 0;
};

// One picture under the pacing: the picture reports every change and every
// paint, and `repaint` asks the window system for a repaint (which it
// delivers as a paint in its next pass). Without a pacing every change asks
// for a repaint at once.
class RepaintPacing::Picture : public QObject {
 public:
  Picture(RepaintPacing* pacing, std::function<void()> repaint);

  // Called after every change, up to millions of times a second: while a
  // repaint is asked for or put off, a change costs two tests.
  void Changed() {
    if (!repaintAsked_ && !repaintPutOff_) AskOrPutOff();
  }
  void Painted();

 private:
  void AskOrPutOff();
  void AskIfFrameCame();
  void AskNow();
  std::chrono::steady_clock::duration UntilNextFrame() const;

  QPointer<RepaintPacing> pacing_;
  std::function<void()> repaint_;
  // Wakes the picture for a repaint put off while no pass comes, as in the
  // loop of a dialog that a nested action shows.
  QTimer frameTimer_;
  bool repaintAsked_ = false;  // and not painted yet
  bool repaintPutOff_ = false;
  TimePoint lastPaint_{};
};

}  // namespace zelva::ui
