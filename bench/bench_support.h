#pragma once

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include "temp_folder.h"

namespace zelva::bench {

// A scratch directory that is removed when the run ends.
using ScratchDir = zelva::testing::TempFolder;

// The process's peak resident memory so far, in MiB.
inline double PeakResidentMiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

inline void ReportPeakMemory(benchmark::State& state) {
  state.counters["peak_rss_MiB"] = PeakResidentMiB();
}

}  // namespace zelva::bench
