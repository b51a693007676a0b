// zelva-render --check on a 100 MB script: it streams, so it should take
// well under 2 s and hold the same few MiB of memory whatever the size.
// Memory is shown for a 10 MB and a 100 MB script side by side.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "check/diagnostics.h"
#include "check/script_input.h"
#include "learner/script_checker.h"
#include "learner/script_reading.h"

namespace {

zelva::bench::ScratchDir* scratch = nullptr;

std::string ScriptPath(std::int64_t megabytes) {
  return scratch->PathOf("script" + std::to_string(megabytes) + ".txt");
}

// The same mix of commands, blanks and CR LF line ends as the normaliser's
// benchmark, with one trap in every block so that warnings are counted too.
void WriteScript(const std::string& path, std::int64_t bytes) {
  std::ofstream out(path, std::ios::binary);
  const std::string pieces[] = {"f(100)\r\n", "r( 45 )\r\n", "p(2) c(255, 0, 128)\r\n",
                                "forward(0x10)\r\n", "l(90)\r\n"};
  std::string block = "p(1) F(1)\r\n";
  for (std::size_t i = 0; block.size() < (1u << 20); ++i) block += pieces[i % 5];
  for (std::int64_t written = 0; written < bytes;
       written += static_cast<std::int64_t>(block.size())) {
    out << block;
  }
}

void BM_CheckScript(benchmark::State& state) {
  const std::string path = ScriptPath(state.range(0));
  std::FILE* discard = std::fopen("/dev/null", "w");
  for (auto _ : state) {
    const zelva::check::ScriptInput input(path, INT32_MAX);
    zelva::check::Diagnostics diagnostics(path, discard);
    zelva::learner::ScriptChecker checker(diagnostics.Findings());
    zelva::check::ReadScript(input, checker);
    diagnostics.Finish();
    benchmark::DoNotOptimize(diagnostics.Total());
  }
  std::fclose(discard);
  state.SetBytesProcessed(state.iterations() * state.range(0) * 1000 * 1000);
  zelva::bench::ReportPeakMemory(state);
}
BENCHMARK(BM_CheckScript)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zelva::bench::ScratchDir dir;
  scratch = &dir;
  for (std::int64_t megabytes : {10, 100}) {
    WriteScript(ScriptPath(megabytes), megabytes * 1000 * 1000);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
