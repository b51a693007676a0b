// Wide lines drawn from integer spans against the same lines computed in
// extended precision (the x87's long double, or SoftExtended where that is
// what RasterReal is): random lines across the whole range the spans take,
// placed so that their edges cross the grid, where a pixel's fate hangs on
// the last bit of a bound. A single pixel apart fails.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "surface/line_raster.h"
#include "surface/raster_real.h"
#include "surface/wide_line_spans.h"
#include "edge_segment.h"

namespace zelva {
namespace {

constexpr std::int64_t kLimit = std::int64_t{1} << 14;

class RandomWideLines {
 public:
  explicit RandomWideLines(std::uint64_t seed) : random_(seed) {}

  // Mostly the pens drawings use, then up to the spans' largest width.
  std::int64_t Width() {
    if (Chance(2)) return Between(2, 8);
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(std::exp2(Uniform(1.0, 10.0))), 2,
                                    1024);
  }

  // A segment whose band side or end cap passes within a few pixels of a
  // pixel of the grid, its length spread over the powers of two.
  std::pair<surface::RasterPoint, surface::RasterPoint> Segment(std::int64_t width,
                                                                std::int64_t side) {
    const double angle = Chance(8) ? kPi / 2 * static_cast<double>(Between(0, 3))
                                   : Uniform(0.0, 2 * kPi);
    const double ux = std::cos(angle);
    const double uy = std::sin(angle);
    const double edge = static_cast<double>(width) / 2 + Uniform(-2.0, 2.0);
    const double length = Chance(8) ? 0.0 : std::exp2(Uniform(0.0, 15.0));
    const double px = static_cast<double>(Between(0, side - 1)) + (Chance(2) ? 0.5 : 0.0);
    const double py = static_cast<double>(Between(0, side - 1)) + (Chance(2) ? 0.5 : 0.0);
    const double before = length * Uniform(0.0, 1.0);
    return testing::SegmentPassing({px, py, ux, uy, edge, length, before, Chance(2)}, Point);
  }

  // A segment along a whole-numbered direction (a Pythagorean triple, made
  // even), so that its length is whole and sample points can lie exactly on
  // its band's sides.
  std::pair<surface::RasterPoint, surface::RasterPoint> WholeLengthSegment(std::int64_t side) {
    static constexpr std::int64_t kTriples[][2] = {{3, 4}, {5, 12}, {8, 15}, {7, 24}, {20, 21}};
    const auto& triple = kTriples[Between(0, 4)];
    const std::int64_t scale = 2 * Between(1, 40);
    std::int64_t dx = triple[0] * scale * (Chance(2) ? 1 : -1);
    std::int64_t dy = triple[1] * scale * (Chance(2) ? 1 : -1);
    if (Chance(2)) std::swap(dx, dy);
    const surface::RasterPoint from{Between(-side, 2 * side), Between(-side, 2 * side)};
    return {from, {from.x + dx, from.y + dy}};
  }

  bool Chance(int oneIn) { return random_() % static_cast<std::uint64_t>(oneIn) == 0; }

  std::int64_t Between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(random_() % static_cast<std::uint64_t>(high - low + 1));
  }

 private:
  static constexpr double kPi = 3.14159265358979323846;

  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }

  static surface::RasterPoint Point(double x, double y) {
    const auto pinned = [](double value) {
      return static_cast<std::int64_t>(
          std::clamp(std::round(value), -static_cast<double>(kLimit), static_cast<double>(kLimit)));
    };
    return {pinned(x), pinned(y)};
  }

  std::mt19937_64 random_;
};

std::string Describe(surface::RasterPoint from, surface::RasterPoint to, std::int64_t width) {
  std::ostringstream out;
  out << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ") width "
      << width;
  return out.str();
}

TEST(WideLineSpans, SetTheSamePixelsAsExtendedPrecision) {
  RandomWideLines lines(2027);
  for (const std::int64_t side : {std::int64_t{17}, std::int64_t{64}}) {
    std::vector<std::uint32_t> spans(static_cast<std::size_t>(side * side));
    std::vector<std::uint32_t> extended(spans.size());
    const surface::PixelGrid spanGrid{spans.data(), side, side};
    const surface::PixelGrid extendedGrid{extended.data(), side, side};
    int partial = 0;
    const int count = 60000;
    for (int i = 0; i < count; ++i) {
      const std::int64_t width = lines.Width();
      const auto [from, to] =
          lines.Chance(4) ? lines.WholeLengthSegment(side) : lines.Segment(width, side);
      ASSERT_TRUE(surface::WideLineSpansAreExact(spanGrid, from, to, width))
          << Describe(from, to, width);
      std::fill(spans.begin(), spans.end(), 0u);
      std::fill(extended.begin(), extended.end(), 0u);
      surface::DrawWideLineSpans(spanGrid, from, to, width, 1u);
      surface::DrawWideLineIn<surface::RasterReal>(extendedGrid, from, to, width, 1u);
      ASSERT_EQ(spans, extended) << Describe(from, to, width) << " on " << side << " x " << side;
      const auto set = std::count(spans.begin(), spans.end(), 1u);
      partial += set != 0 && set != side * side ? 1 : 0;
    }
    // The edges really crossed the grid.
    EXPECT_GT(partial, count / 2);
  }
}

// Beyond the spans' limits the extended-precision path draws.
TEST(WideLineSpans, LeaveLinesBeyondTheirLimitsToExtendedPrecision) {
  const surface::PixelGrid grid{nullptr, 700, 700};
  EXPECT_TRUE(surface::WideLineSpansAreExact(grid, {-kLimit, kLimit}, {kLimit, -kLimit}, 1024));
  EXPECT_FALSE(surface::WideLineSpansAreExact(grid, {0, 0}, {10, 10}, 1025));
  EXPECT_FALSE(surface::WideLineSpansAreExact(grid, {0, 0}, {10, 10}, 1));
  EXPECT_FALSE(surface::WideLineSpansAreExact(grid, {-kLimit - 1, 0}, {10, 10}, 3));
  EXPECT_FALSE(surface::WideLineSpansAreExact(grid, {0, 0}, {10, kLimit + 1}, 3));
}

}  // namespace
}  // namespace zelva
