// Replaying a million forward moves onto the real surface against drawing
// the same million lines straight onto it: the replay's own cost (reading,
// parsing, trigonometry, callbacks) should be small beside the drawing.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <algorithm>
#include <vector>

#include "bench_support.h"
#include "canvas/trace_canvas.h"
#include "files/command_file_replay.h"
#include "previous_thin_line.h"
#include "surface/line_raster.h"
#include "surface/surface_canvas.h"
#include "surface/drawing_surface.h"

namespace {

constexpr std::int32_t kMoves = 1000000;
std::int32_t commandCounts[2] = {};

zelva::bench::ScratchDir* scratch = nullptr;

// The same path twice. Argument 0: an "l 360" after every full turn keeps the
// heading within a few hundred degrees. Argument 1: the heading grows to some
// 10^8 degrees, and each sine and cosine needs a costly argument reduction
// (the replay never reduces a heading to a range itself).
std::string CommandFile(std::int64_t headings) {
  return scratch->PathOf(headings == 0 ? "bounded.txt" : "growing.txt");
}

// Turns of 100 to 160 degrees keep the turtle near the centre, so most lines
// land on the picture (the straight-lines run reports how many).
std::int32_t WriteCommands(const std::string& path, bool keepHeadingSmall) {
  std::ofstream out(path, std::ios::binary);
  out << "p 1\r\n";
  std::int32_t commands = 1;
  std::int32_t heading = -90;
  for (std::int32_t i = 0; i < kMoves; ++i) {
    const std::int32_t turn = 100 + (i * 7) % 61;
    out << "r " << turn << "\r\nf " << 95 + i % 11 << "\r\n";
    commands += 2;
    heading += turn;
    if (keepHeadingSmall && heading >= 270) {
      out << "l 360\r\n";
      heading -= 360;
      ++commands;
    }
  }
  return commands;
}

// Keeps the end point of every line in a replay's trace, and nothing else of
// it: the lines to draw straight, held as compactly as before the replay was
// recorded with the trace canvas, so the peak memory reported stays the same.
class LineEnds final : public zelva::canvas::TraceSink {
 public:
  void Put(const zelva::canvas::TraceLine& line) override {
    constexpr std::string_view kLineTo = "line-to ";
    const std::string_view text = line.Text();
    if (!text.starts_with(kLineTo)) return;
    const char* const end = text.data() + text.size();
    zelva::surface::SurfacePoint point;
    const auto afterX = std::from_chars(text.data() + kLineTo.size(), end, point.x);
    std::from_chars(afterX.ptr + 1, end, point.y);
    points.push_back(point);
  }

  std::vector<zelva::surface::SurfacePoint> points;
};

class NullCanvas final : public zelva::canvas::TurtleCanvas {
 public:
  void SetPenStyle(zelva::canvas::TPenStyle) override {}
  void SetPenWidth(std::int32_t) override {}
  std::int32_t GetPenWidth() const override { return 1; }
  void SetPenColour(zelva::canvas::TColor) override {}
  void MovePenTo(std::int32_t, std::int32_t) override {}
  void DrawLineTo(std::int32_t x, std::int32_t y) override { benchmark::DoNotOptimize(x + y); }
  void DrawEllipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
};

const zelva::scripts::ReplayHooks kHooks{[] { return kMoves; }, [] {}};

void BM_ReplayOntoSurface(benchmark::State& state) {
  zelva::surface::DrawingSurface surface;
  zelva::surface::SurfaceCanvas canvas(surface);
  const std::string file = CommandFile(state.range(0));
  const std::int32_t count = commandCounts[state.range(0)];
  for (auto _ : state) zelva::files::Replay(false, canvas, count, kHooks, file);
  state.SetItemsProcessed(state.iterations() * kMoves);
  zelva::bench::ReportPeakMemory(state);
}
BENCHMARK(BM_ReplayOntoSurface)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The replay's own cost: the same replay onto a canvas that draws nothing.
void BM_ReplayOntoNothing(benchmark::State& state) {
  NullCanvas canvas;
  const std::string file = CommandFile(state.range(0));
  const std::int32_t count = commandCounts[state.range(0)];
  for (auto _ : state) zelva::files::Replay(false, canvas, count, kHooks, file);
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_ReplayOntoNothing)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// The end points of the replay's lines, recorded once per heading kind.
const std::vector<zelva::surface::SurfacePoint>& LineEndsOf(std::int64_t headings) {
  static std::vector<zelva::surface::SurfacePoint> ends[2];
  std::vector<zelva::surface::SurfacePoint>& points = ends[headings];
  if (points.empty()) {
    LineEnds endpoints;
    zelva::canvas::TraceCanvas recorder(endpoints);
    zelva::files::Replay(false, recorder, commandCounts[headings], kHooks, CommandFile(headings));
    points = std::move(endpoints.points);
  }
  return points;
}

constexpr zelva::surface::SurfacePoint kCentre{zelva::surface::DrawingSurface::kWidth / 2,
                                               zelva::surface::DrawingSurface::kHeight / 2};

void BM_StraightLinesOntoSurface(benchmark::State& state) {
  const std::vector<zelva::surface::SurfacePoint>& points = LineEndsOf(state.range(0));
  std::int64_t inside = 0;
  for (const zelva::surface::SurfacePoint& point : points) {
    const bool onPicture = point.x >= 0 && point.x < zelva::surface::DrawingSurface::kWidth &&
                           point.y >= 0 && point.y < zelva::surface::DrawingSurface::kHeight;
    inside += onPicture ? 1 : 0;
  }
  state.counters["ends_inside_percent"] =
      100.0 * static_cast<double>(inside) / static_cast<double>(kMoves);
  zelva::surface::DrawingSurface surface;
  for (auto _ : state) {
    surface.SetPenStyle(zelva::canvas::TPenStyle::psSolid);
    surface.SetPenWidth(1);
    surface.MovePenTo(kCentre.x, kCentre.y);
    for (const zelva::surface::SurfacePoint& point : points) surface.DrawLineTo(point.x, point.y);
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
  zelva::bench::ReportPeakMemory(state);
}
BENCHMARK(BM_StraightLinesOntoSurface)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// A grid as big as the surface's picture, for drawing onto straight.
struct BenchGrid {
  std::vector<std::uint32_t> words = std::vector<std::uint32_t>(
      std::size_t{zelva::surface::DrawingSurface::kWidth} * zelva::surface::DrawingSurface::kHeight,
      0xFFFFFFFFu);
  zelva::surface::PixelGrid View() {
    return {words.data(), zelva::surface::DrawingSurface::kWidth,
            zelva::surface::DrawingSurface::kHeight};
  }
};

// The same lines through the rasteriser that came before the current one.
void BM_StraightLinesPreviousRaster(benchmark::State& state) {
  const std::vector<zelva::surface::SurfacePoint>& points = LineEndsOf(state.range(0));
  BenchGrid grid;
  for (auto _ : state) {
    zelva::surface::RasterPoint from{kCentre.x, kCentre.y};
    for (const zelva::surface::SurfacePoint& point : points) {
      const zelva::surface::RasterPoint to{point.x, point.y};
      zelva::bench::PreviousThinLine(grid.View(), from, to, 0xFF000000u);
      from = to;
    }
    benchmark::DoNotOptimize(grid.words.data());
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_StraightLinesPreviousRaster)->Arg(0)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// How many pixels each of the straight lines sets.
std::vector<std::int64_t> RunsOf(const std::vector<zelva::surface::SurfacePoint>& points,
                                 const zelva::surface::PixelGrid& grid) {
  std::vector<std::int64_t> runs;
  runs.reserve(points.size());
  zelva::surface::RasterPoint from{kCentre.x, kCentre.y};
  for (const zelva::surface::SurfacePoint& point : points) {
    const zelva::surface::RasterPoint to{point.x, point.y};
    runs.push_back(zelva::surface::ThinLinePixelCount(grid, from, to));
    from = to;
  }
  return runs;
}

// One word per store, as a rasteriser sets a line's pixels: the loop kept
// out of the vectoriser's hands (and out of memset's).
__attribute__((noinline, optimize("no-tree-vectorize", "no-tree-loop-distribute-patterns"))) void
FillWordByWord(std::uint32_t* start, std::int64_t run, std::uint32_t word) {
  for (std::int64_t i = 0; i < run; ++i) start[i] = word;
}

// The store floor: as many pixels as the straight lines set, written as one
// row run per line, so nothing but the stores is left. Argument 1 of the
// range picks the stores: 0 as std::fill (vector stores of 16 words each on
// this machine), 1 one word per store.
void BM_StoreFloor(benchmark::State& state) {
  BenchGrid grid;
  const std::vector<std::int64_t> runs = RunsOf(LineEndsOf(state.range(0)), grid.View());
  std::int64_t pixels = 0;
  for (const std::int64_t run : runs) pixels += run;
  state.counters["pixels"] = static_cast<double>(pixels);
  const bool wordByWord = state.range(1) == 1;
  for (auto _ : state) {
    std::int64_t row = 0;
    for (const std::int64_t run : runs) {
      std::uint32_t* const start = grid.words.data() + row * zelva::surface::DrawingSurface::kWidth;
      if (wordByWord) {
        FillWordByWord(start, run, 0xFF000000u);
      } else {
        std::fill(start, start + run, 0xFF000000u);
      }
      row = row + 1 == zelva::surface::DrawingSurface::kHeight ? 0 : row + 1;
    }
    benchmark::DoNotOptimize(grid.words.data());
  }
  state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_StoreFloor)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  zelva::bench::ScratchDir dir;
  scratch = &dir;
  commandCounts[0] = WriteCommands(CommandFile(0), true);
  commandCounts[1] = WriteCommands(CommandFile(1), false);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
