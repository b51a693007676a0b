// The cost of a move's direction arithmetic, where a replay spends it when
// every heading is new: the double-precision and the correctly rounded
// cosine and sine pair against glibc's extended sincosl (what the moves used
// before), and the last step of a move in integers against the x87.
#include <benchmark/benchmark.h>

#include <math.h>

#include <cstdint>
#include <random>
#include <vector>

#include "exact/correctly_rounded_trig.h"
#include "exact/move_steps.h"
#include "exact/near_trig.h"

namespace {

std::vector<double> AnglesOfGrowingHeadings() {
  std::vector<double> angles;
  std::int32_t heading = 0;
  for (int i = 0; i < 4096; ++i) {
    heading += 100 + (i * 7) % 61 + i * 25000;
    angles.push_back(zelva::exact::HeadingAngle(heading));
  }
  return angles;
}

void BM_CorrectlyRoundedCosSin(benchmark::State& state) {
  const std::vector<double> angles = AnglesOfGrowingHeadings();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zelva::exact::CorrectlyRoundedCosSin(angles[i++ % angles.size()]));
  }
}
BENCHMARK(BM_CorrectlyRoundedCosSin);

void BM_NearCosSin(benchmark::State& state) {
  const std::vector<double> angles = AnglesOfGrowingHeadings();
  std::size_t i = 0;
  for (auto _ : state) benchmark::DoNotOptimize(zelva::exact::NearCosSin(angles[i++ % angles.size()]));
}
BENCHMARK(BM_NearCosSin);

#if defined(__GLIBC__) && (defined(__x86_64__) || defined(__i386__))
void BM_GlibcSincosl(benchmark::State& state) {
  const std::vector<double> angles = AnglesOfGrowingHeadings();
  std::size_t i = 0;
  for (auto _ : state) {
    long double sin = 0;
    long double cos = 0;
    ::sincosl(static_cast<long double>(angles[i++ % angles.size()]), &sin, &cos);
    benchmark::DoNotOptimize(sin);
    benchmark::DoNotOptimize(cos);
  }
}
BENCHMARK(BM_GlibcSincosl);

// With SSE3 the truncation is one store, as in the replay.
__attribute__((target("sse3"))) void BM_X87TruncatedMoveSum(benchmark::State& state) {
  std::mt19937 random(4);
  std::vector<std::int32_t> values(4096);
  for (std::int32_t& value : values) value = static_cast<std::int32_t>(random() % 2001) - 1000;
  const long double factor = 0.49999999999999999993L;
  std::size_t i = 0;
  for (auto _ : state) {
    const long double sum = static_cast<long double>(values[i % 4096]) +
                            static_cast<long double>(values[(i + 1) % 4096]) * factor;
    benchmark::DoNotOptimize(static_cast<std::int64_t>(sum));
    ++i;
  }
}
BENCHMARK(BM_X87TruncatedMoveSum);
#endif

void BM_IntegerTruncatedMoveSum(benchmark::State& state) {
  std::mt19937 random(4);
  std::vector<std::int32_t> values(4096);
  for (std::int32_t& value : values) value = static_cast<std::int32_t>(random() % 2001) - 1000;
  const zelva::exact::ExtendedValue factor = zelva::exact::CorrectlyRoundedCosSin(
      zelva::exact::HeadingAngle(60)).cos;
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        zelva::exact::TruncatedMoveSum(values[i % 4096], values[(i + 1) % 4096], factor));
    ++i;
  }
}
BENCHMARK(BM_IntegerTruncatedMoveSum);

void BM_HeadingAngle(benchmark::State& state) {
  std::int32_t heading = 12345;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zelva::exact::HeadingAngle(heading));
    heading += 7919;
  }
}
BENCHMARK(BM_HeadingAngle);

}  // namespace

BENCHMARK_MAIN();
