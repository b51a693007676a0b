#pragma once

#include <QObject>
#include <chrono>
#include <thread>
#include <vector>

namespace zelva::bench {

// Stands in for user input during a replay: another thread posts an event to
// the GUI thread every few milliseconds, the way the window system's reader
// thread hands over input, and the probe records how long each one waited
// before the GUI thread handled it.
class InputProbe : public QObject {
 public:
  explicit InputProbe(std::chrono::microseconds interval);
  ~InputProbe() override;

  void Start();
  void Stop();

  struct Waits {
    std::size_t events = 0;
    double longestMs = 0;
    double percentile99Ms = 0;  // the wait that 99 in 100 events stayed under
  };

  // Events handled in the first pass over the queue, which waited for
  // whatever ran before it, against the events posted after that pass.
  Waits FirstPass() const;
  Waits AfterFirstPass() const;

 protected:
  bool event(QEvent* event) override;

 private:
  std::chrono::microseconds interval_;
  std::jthread poster_;
  struct Delivery {
    std::chrono::steady_clock::time_point posted;
    std::chrono::steady_clock::time_point handled;
  };
  static Waits Summarise(std::vector<std::chrono::steady_clock::duration> waits);

  std::vector<Delivery> deliveries_;
};

}  // namespace zelva::bench
