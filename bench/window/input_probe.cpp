/*
 * Measures how long events wait in a thread's queue. A posting thread stamps and queues them at a
 * fixed interval, and event() pairs each stamp with the time of handling, on the thread the probe
 * lives in. The deliveries are recorded and read without a lock, so the summaries belong on that
 * same thread. Both summaries split the record at the moment the first event was handled.
 */
#include "input_probe.h"

#include <QCoreApplication>
#include <QEvent>
#include <algorithm>

namespace zelva::bench {
namespace {

using Clock = std::chrono::steady_clock;

const QEvent::Type kProbeEventType = static_cast<QEvent::Type>(QEvent::registerEventType());

class ProbeEvent : public QEvent {
 public:
  ProbeEvent() : QEvent(kProbeEventType), posted(Clock::now()) {}
  Clock::time_point posted;
};

double Milliseconds(Clock::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

}  // namespace

InputProbe::InputProbe(std::chrono::microseconds interval) : interval_(interval) {}

InputProbe::~InputProbe() {
  Stop();
}

void InputProbe::Start() {
  poster_ = std::jthread([this](const std::stop_token& stop) {
    auto next = Clock::now();
    while (!stop.stop_requested()) {
      QCoreApplication::postEvent(this, new ProbeEvent);
      // Stepping from the planned time, not from now, keeps the average rate: after a late wake-up
      // the overdue events follow without a sleep.
      next += interval_;
      std::this_thread::sleep_until(next);
    }
  });
}

void InputProbe::Stop() {
  if (!poster_.joinable()) return;
  poster_.request_stop();
  poster_.join();
  // Events still queued are not part of the measured run.
  QCoreApplication::removePostedEvents(this, kProbeEventType);
}

bool InputProbe::event(QEvent* event) {
  if (event->type() != kProbeEventType) return QObject::event(event);
  deliveries_.push_back({static_cast<ProbeEvent*>(event)->posted, Clock::now()});
  return true;
}

InputProbe::Waits InputProbe::FirstPass() const {
  std::vector<Clock::duration> waits;
  for (const Delivery& delivery : deliveries_) {
    // With posts at 0, 5 and 10 ms and the first handled at 12, those three count here and a post
    // at 15 ends the loop.
    if (delivery.posted >= deliveries_.front().handled) break;
    waits.push_back(delivery.handled - delivery.posted);
  }
  return Summarise(std::move(waits));
}

InputProbe::Waits InputProbe::AfterFirstPass() const {
  std::vector<Clock::duration> waits;
  for (const Delivery& delivery : deliveries_) {
    if (delivery.posted < deliveries_.front().handled) continue;
    waits.push_back(delivery.handled - delivery.posted);
  }
  return Summarise(std::move(waits));
}

InputProbe::Waits InputProbe::Summarise(std::vector<Clock::duration> waits) {
  if (waits.empty()) return {};
  // Rounds down and stays below the size: 200 waits give index 198, one wait gives 0.
  const auto rank = static_cast<std::ptrdiff_t>(waits.size() * 99 / 100);
  std::nth_element(waits.begin(), waits.begin() + rank, waits.end());
  const Clock::duration percentile99 = waits[static_cast<std::size_t>(rank)];
  return {waits.size(), Milliseconds(*std::max_element(waits.begin(), waits.end())),
          Milliseconds(percentile99)};
}

}  // namespace zelva::bench
