// Normalising a 100 MB script against a plain 1 MiB block copy of the same
// file: the normaliser should run close to the speed of the disk cache.
// ZELVA_SCRIPT_MAPPER=portable|sse2|avx2|avx512 picks the mapper the
// normaliser uses (its name is the label); BM_MapScriptBytes maps 1 MiB in
// memory with every mapper this processor runs.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bench_support.h"
#include "scripts/script_byte_mapping_choice.h"
#include "files/normalise_script.h"

namespace {

constexpr std::int64_t kScriptBytes = 100 * 1000 * 1000;

zelva::bench::ScratchDir* scratch = nullptr;

std::string ScriptPath() {
  return scratch->PathOf("script.txt");
}

// A realistic mix of commands, blanks and CR LF line ends.
std::string ScriptBlock() {
  const std::string pieces[] = {"f(100)\r\n", "r( 45 )\r\n", "p(2) c(255, 0, 128)\r\n",
                                "forward(0x10)\r\n", "l(90)\r\n"};
  std::string block;
  for (std::size_t i = 0; block.size() < (1u << 20); ++i) block += pieces[i % 5];
  return block;
}

// Written in blocks so that making it costs no memory of its own.
void WriteScript(const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  const std::string block = ScriptBlock();
  for (std::int64_t written = 0; written < kScriptBytes;
       written += static_cast<std::int64_t>(block.size()))
    out << block;
}

void CopyInBlocks(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY);
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
  std::vector<char> block(1u << 20);
  for (ssize_t got = ::read(in, block.data(), block.size()); got > 0;
       got = ::read(in, block.data(), block.size())) {
    if (::write(out, block.data(), static_cast<std::size_t>(got)) != got) break;
  }
  ::close(in);
  ::close(out);
}

void BM_NormaliseScript(benchmark::State& state) {
  std::int32_t count = 0;
  for (auto _ : state)
    zelva::files::NormaliseScript(ScriptPath(), count, scratch->PathOf("data.txt"));
  benchmark::DoNotOptimize(count);
  state.SetBytesProcessed(state.iterations() * kScriptBytes);
  state.SetLabel(
      std::string(zelva::scripts::ScriptMapperName(zelva::scripts::ActiveScriptMapper())));
  zelva::bench::ReportPeakMemory(state);
}
BENCHMARK(BM_NormaliseScript)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_BlockCopy(benchmark::State& state) {
  for (auto _ : state) CopyInBlocks(ScriptPath(), scratch->PathOf("copy.txt"));
  state.SetBytesProcessed(state.iterations() * kScriptBytes);
  zelva::bench::ReportPeakMemory(state);
}
BENCHMARK(BM_BlockCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

using zelva::scripts::ScriptMapper;
using zelva::scripts::ScriptMapperName;

void BM_MapScriptBytes(benchmark::State& state) {
  const auto mapper = static_cast<ScriptMapper>(state.range(0));
  state.SetLabel(std::string(ScriptMapperName(mapper)));
  if (!zelva::scripts::CanRunScriptMapper(mapper)) {
    state.SkipWithError("this processor cannot run this mapper");
    return;
  }
  const std::string block = ScriptBlock();
  std::vector<unsigned char> output(2 * block.size() + zelva::scripts::kMappingSlack);
  for (auto _ : state) {
    const auto mapped = zelva::scripts::MapScriptBytesWith(
        mapper, reinterpret_cast<const unsigned char*>(block.data()), block.size(), output.data());
    benchmark::DoNotOptimize(mapped);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(block.size()));
}
BENCHMARK(BM_MapScriptBytes)->DenseRange(0, zelva::scripts::kAllScriptMappers.size() - 1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zelva::bench::ScratchDir dir;
  scratch = &dir;
  WriteScript(ScriptPath());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
