// zelva-render's formats on long scripts: the time to turn a script into an
// SVG, a PDF, a GIF (about 150 frames) or a PNG, the file's size per move,
// and the process's peak memory (the GIF runs first, so its figure is its own).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "bench_support.h"
#include "render/picture_formats.h"
#include "render/render_input.h"

namespace {

zelva::bench::ScratchDir* scratch = nullptr;

// A learner's kind of drawing: one-pixel lines of 95 to 105 pixels turning
// by 100 to 160 degrees, which keeps them near the centre, in a new colour
// every 100 moves.
std::string ScriptOf(std::int64_t moves) {
  const std::string path = scratch->PathOf("moves-" + std::to_string(moves) + ".txt");
  std::ifstream existing(path);
  if (existing) return path;
  std::ofstream out(path);
  out << "p(1)\n";
  for (std::int64_t i = 0; i < moves; ++i) {
    if (i % 100 == 0)
      out << "c(" << i * 7 % 256 << "," << i * 13 % 256 << "," << i * 29 % 256 << ")\n";
    out << "r(" << 100 + i * 7 % 61 << ") f(" << 95 + i % 11 << ")\n";
  }
  return path;
}

void EncodeScript(benchmark::State& state, zelva::render::PictureEncoder encode,
                  bool mark = false) {
  zelva::render::RenderOptions options;
  options.markLastMove = mark;
  options.scriptPath = ScriptOf(state.range(0));
  options.moveLimit = static_cast<std::int32_t>(state.range(0));
  std::size_t bytes = 0;
  for (auto _ : state) {
    zelva::render::RenderInput input(options);
    bytes = encode(input).size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["file_bytes"] = static_cast<double>(bytes);
  state.counters["bytes_per_move"] =
      static_cast<double>(bytes) / static_cast<double>(state.range(0));
  zelva::bench::ReportPeakMemory(state);
}

void BM_Gif(benchmark::State& state) {
  EncodeScript(state, zelva::render::ChooseFormat("", "gif").encode);
}
// Each marked frame reads the script again up to its move.
void BM_GifMarked(benchmark::State& state) {
  EncodeScript(state, zelva::render::ChooseFormat("", "gif").encode, true);
}
void BM_Svg(benchmark::State& state) {
  EncodeScript(state, zelva::render::ChooseFormat("", "svg").encode);
}
void BM_Pdf(benchmark::State& state) {
  EncodeScript(state, zelva::render::ChooseFormat("", "pdf").encode);
}
void BM_Png(benchmark::State& state) {
  EncodeScript(state, zelva::render::ChooseFormat("", "png").encode);
}

BENCHMARK(BM_Gif)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GifMarked)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Svg)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Svg)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Pdf)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Pdf)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_Png)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  zelva::bench::ScratchDir dir;
  scratch = &dir;
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
