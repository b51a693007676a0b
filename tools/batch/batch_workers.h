#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "batch/script_result.h"

namespace zelva::batch {

// Renders scripts 0 .. count-1 on `jobs` threads of their own, while the
// calling thread watches the clock: a script that runs longer than the
// timeout gets its stop flag raised. `onDone` is called on the calling
// thread for every finished script, in the scripts' order.
class BatchWorkers {
 public:
  using RenderOne = std::function<ScriptResult(std::size_t index, const std::atomic<bool>& stop)>;
  using OnDone = std::function<void(const ScriptResult& result, std::size_t done)>;

  BatchWorkers(std::size_t count, unsigned jobs, double timeoutSeconds);
  std::vector<ScriptResult> Run(const RenderOne& render, const OnDone& onDone);

 private:
  // One script's hand-over between its worker and the watching thread.
  struct Slot {
    std::atomic<std::int64_t> startedAt{0};  // 0 until a worker takes the script
    std::atomic<bool> stop{false};
    std::atomic<bool> done{false};
  };

  void Work(const RenderOne& render);
  void RaiseStopsPastDeadline(std::size_t from);
  std::size_t ReportFinished(std::size_t reported, const OnDone& onDone);

  std::size_t count_;
  unsigned jobs_;
  std::int64_t timeoutNanoseconds_;
  std::atomic<std::size_t> next_{0};
  std::unique_ptr<Slot[]> slots_;
  std::vector<ScriptResult> results_;
};

// The number of processors this process may run on.
unsigned ProcessorCount();

}  // namespace zelva::batch
