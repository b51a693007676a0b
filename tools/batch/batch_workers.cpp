/*
 * Shares the scripts out among threads through one atomic counter, while the thread that called
 * Run wakes every 20 ms to raise stop flags and report finished scripts. Each script has a slot of
 * atomics for the hand-over and a result that its worker alone writes until done is set. A stop
 * flag is only a request: the render function has to watch it and return, as Run waits for every
 * script. An object serves one Run, since the counter is not reset and the results are moved out.
 */
#include "batch/batch_workers.h"

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace zelva::batch {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kWatchPeriod = std::chrono::milliseconds(20);

std::int64_t Now() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
      .count();
}

}  // namespace

// No more threads than scripts, and at least one: 3 scripts with 8 jobs give 3 threads, 0 scripts
// give 1. jobs must be at least 1, or the clamp's bounds would cross. The timeout is rounded up,
// so a script never gets less than was asked.
BatchWorkers::BatchWorkers(std::size_t count, unsigned jobs, double timeoutSeconds)
    : count_(count),
      jobs_(static_cast<unsigned>(std::clamp<std::size_t>(count, 1, jobs))),
      timeoutNanoseconds_(static_cast<std::int64_t>(std::ceil(timeoutSeconds * 1e9))),
      slots_(std::make_unique<Slot[]>(count)),
      results_(count) {}

std::vector<ScriptResult> BatchWorkers::Run(const RenderOne& render, const OnDone& onDone) {
  std::vector<std::jthread> threads;
  for (unsigned i = 0; i < jobs_; ++i) threads.emplace_back([this, &render] { Work(render); });
  std::size_t reported = 0;
  while (reported < count_) {
    std::this_thread::sleep_for(kWatchPeriod);
    RaiseStopsPastDeadline(reported);
    reported = ReportFinished(reported, onDone);
  }
  // The workers must have ended before the results are moved from under them.
  threads.clear();  // joins
  return std::move(results_);
}

void BatchWorkers::Work(const RenderOne& render) {
  // The increment is atomic, so no two workers get the same index, and each stops at the first
  // index past the end.
  for (std::size_t i = next_++; i < count_; i = next_++) {
    Slot& slot = slots_[i];
    slot.startedAt.store(Now(), std::memory_order_release);
    results_[i] = render(i, slot.stop);
    // Set after the result is stored. The release pairs with the acquire in ReportFinished, which
    // makes the whole result visible there.
    slot.done.store(true, std::memory_order_release);
  }
}

void BatchWorkers::RaiseStopsPastDeadline(std::size_t from) {
  const std::int64_t now = Now();
  for (std::size_t i = from; i < count_; ++i) {
    Slot& slot = slots_[i];
    const std::int64_t started = slot.startedAt.load(std::memory_order_acquire);
    if (started == 0 || slot.done.load(std::memory_order_acquire)) continue;
    if (now - started > timeoutNanoseconds_) slot.stop.store(true, std::memory_order_relaxed);
  }
}

std::size_t BatchWorkers::ReportFinished(std::size_t reported, const OnDone& onDone) {
  // Stops at the first unfinished script to keep the order: if script 1 is done but script 0 is
  // not, neither is reported yet.
  while (reported < count_ && slots_[reported].done.load(std::memory_order_acquire)) {
    onDone(results_[reported], reported + 1);
    ++reported;
  }
  return reported;
}

unsigned ProcessorCount() {
  // The affinity mask respects limits such as taskset. If it cannot be read, the hardware's count
  // is used, which may be 0 when unknown, hence the floor of 1.
  cpu_set_t set;
  CPU_ZERO(&set);
  if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) {
    return static_cast<unsigned>(CPU_COUNT(&set));
  }
  return std::max(1u, std::thread::hardware_concurrency());
}

}  // namespace zelva::batch
