#pragma once

#include <atomic>

#include "common/work_stopped.h"
#include "learner/script_reading.h"

namespace zelva::learner {

// Hands every dispatch on to `sink` until the caller asks to stop: once
// `*stop` holds true (a batch's deadline), the next dispatch throws
// zelva::WorkStopped.
class StoppableSink final : public DispatchSink {
 public:
  StoppableSink(DispatchSink& sink, const std::atomic<bool>* stop) : sink_(sink), stop_(stop) {}
  void OnDispatch(const Dispatch& dispatch) override {
    if (stop_ != nullptr && stop_->load(std::memory_order_relaxed)) throw common::WorkStopped();
    sink_.OnDispatch(dispatch);
  }
  void OnEnd(const ReadingEnd& end) override { sink_.OnEnd(end); }
  bool WantsTurtle() const override { return sink_.WantsTurtle(); }

 private:
  DispatchSink& sink_;
  const std::atomic<bool>* stop_;
};

}  // namespace zelva::learner
