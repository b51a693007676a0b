// The rasterisers of wide lines, wide outlines and ellipses on their own,
// without a script: each row of such a shape costs a few square roots and
// divisions in extended precision, so these runs show what that arithmetic
// costs per row.
// Run: build/release/bench/zelva_bench_wide_shapes
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "surface/line_raster.h"
#include "surface/pixel_grid.h"
#include "surface/shape_raster.h"

namespace {

constexpr std::int64_t kSide = 700;
constexpr std::int64_t kShapes = 1000;

// A picture-sized grid kept for the whole run.
zelva::surface::PixelGrid Grid() {
  static std::vector<std::uint32_t> words(static_cast<std::size_t>(kSide * kSide));
  return {words.data(), kSide, kSide};
}

// A point that wanders over the picture and a little beyond it, the same on
// every run.
zelva::surface::RasterPoint PointNumber(std::int64_t i) {
  return {(i * 389) % (kSide + 200) - 100, (i * 613) % (kSide + 200) - 100};
}

// Argument: the pen width.
void WideLines(benchmark::State& state) {
  const zelva::surface::PixelGrid grid = Grid();
  const std::int64_t width = state.range(0);
  for (auto _ : state) {
    for (std::int64_t i = 0; i < kShapes; ++i) {
      zelva::surface::DrawWideLine(grid, PointNumber(i), PointNumber(i + 1), width, 0xFF000000u);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(WideLines)->Arg(3)->Arg(40)->Arg(300)->Unit(benchmark::kMillisecond);

// The box of shape i: corners at two wandering points.
zelva::surface::PixelBox BoxNumber(std::int64_t i) {
  const auto a = PointNumber(i);
  const auto b = PointNumber(i + 3);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x) + 1,
          std::max(a.y, b.y) + 1};
}

// Argument: the pen width; 1 draws the thin ring.
void EllipseOutlines(benchmark::State& state) {
  const zelva::surface::PixelGrid grid = Grid();
  const std::int64_t width = state.range(0);
  for (auto _ : state) {
    for (std::int64_t i = 0; i < kShapes; ++i) {
      zelva::surface::DrawEllipseOutline(grid, BoxNumber(i), width, 0xFF000000u);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(EllipseOutlines)->Arg(1)->Arg(3)->Arg(40)->Unit(benchmark::kMillisecond);

void FilledEllipses(benchmark::State& state) {
  const zelva::surface::PixelGrid grid = Grid();
  for (auto _ : state) {
    for (std::int64_t i = 0; i < kShapes; ++i) {
      zelva::surface::FillEllipse(grid, BoxNumber(i), 0xFF000000u);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(FilledEllipses)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
