// Wide lines, wide outlines and ellipses computed with the x87's long double
// and with SoftExtended must set the same pixels. The shapes are placed so
// that their edges cross the picture, where a pixel's fate hangs on the last
// bit of a square root or a quotient. Built on x86-64 only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "exact/soft_extended.h"
#include "surface/line_raster.h"
#include "surface/shape_raster.h"
#include "edge_segment.h"

namespace zelva {
namespace {

using exact::SoftExtended;

constexpr std::int64_t kSide = 24;
constexpr int kShapes = 40000;
constexpr double kLimit = 2147483647.0;

// Random shapes whose edges pass close to a pixel of a kSide x kSide picture.
class EdgeShapes {
 public:
  explicit EdgeShapes(std::uint64_t seed) : random_(seed) {}

  // 2..2^31-1, spread evenly over the powers of two; both parities.
  std::int64_t Width() {
    const double width = std::exp2(Uniform(1.0, 31.0));
    return std::clamp<std::int64_t>(static_cast<std::int64_t>(width), 2, 2147483647);
  }

  // A segment whose band edge or end cap passes within a few pixels of a
  // picture pixel.
  std::pair<surface::RasterPoint, surface::RasterPoint> Segment(std::int64_t width) {
    const double angle = Uniform(0.0, 2 * kPi);
    const double ux = std::cos(angle);
    const double uy = std::sin(angle);
    const double edge = static_cast<double>(width) / 2 + Uniform(-3.0, 3.0);
    const double length = Chance(4) ? 0.0 : std::exp2(Uniform(0.0, 32.0));
    const auto [px, py] = PicturePoint();
    const double before = Uniform(0.0, 1.0) * length;
    return testing::SegmentPassing({px, py, ux, uy, edge, length, before, Chance(2)}, Point);
  }

  // A box whose inscribed ellipse, grown by `grow`, passes close to a pixel.
  surface::PixelBox Box(double grow) {
    const double a = std::exp2(Uniform(-1.0, 31.0));
    const double b = Chance(8) ? a : std::exp2(Uniform(-1.0, 31.0));
    const double angle = Uniform(0.0, 2 * kPi);
    const double along = Uniform(-3.0, 3.0);
    const auto [px, py] = PicturePoint();
    const double cx = px - (a + grow + along) * std::cos(angle);
    const double cy = py - (b + grow + along) * std::sin(angle);
    const surface::RasterPoint low = Point(cx - a, cy - b);
    const surface::RasterPoint high = Point(cx + a, cy + b);
    return {low.x, low.y, std::max(high.x, low.x + 1), std::max(high.y, low.y + 1)};
  }

  bool Chance(int oneIn) { return random_() % static_cast<std::uint64_t>(oneIn) == 0; }

 private:
  static constexpr double kPi = 3.14159265358979323846;

  double Uniform(double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(random_);
  }

  std::pair<double, double> PicturePoint() {
    const double offset = Chance(2) ? 0.5 : 0.0;
    return {static_cast<double>(random_() % kSide) + offset,
            static_cast<double>(random_() % kSide) + offset};
  }

  static surface::RasterPoint Point(double x, double y) {
    return {static_cast<std::int64_t>(std::clamp(std::round(x), -kLimit - 1, kLimit)),
            static_cast<std::int64_t>(std::clamp(std::round(y), -kLimit - 1, kLimit))};
  }

  std::mt19937_64 random_;
};

// A picture drawn by `draw`, a function of the grid, with Real as given.
template <typename Draw>
std::vector<std::uint32_t> Drawn(const Draw& draw) {
  std::vector<std::uint32_t> words(static_cast<std::size_t>(kSide * kSide), 0);
  draw(surface::PixelGrid{words.data(), kSide, kSide});
  return words;
}

std::string Describe(surface::RasterPoint from, surface::RasterPoint to, std::int64_t width) {
  std::ostringstream out;
  out << "(" << from.x << ", " << from.y << ") to (" << to.x << ", " << to.y << ") width "
      << width;
  return out.str();
}

std::string Describe(const surface::PixelBox& box, std::int64_t width) {
  std::ostringstream out;
  out << "box " << box.x1 << ", " << box.y1 << ", " << box.x2 << ", " << box.y2 << " width "
      << width;
  return out.str();
}

// Counts the shapes that set some pixels but not all, to show the edges were
// really on the picture.
struct EdgeCount {
  int partial = 0;

  void Note(const std::vector<std::uint32_t>& words) {
    const auto set = std::count(words.begin(), words.end(), 1u);
    if (set != 0 && set != kSide * kSide) ++partial;
  }
};

TEST(PortableRaster, WideLinesSetTheSamePixels) {
  EdgeShapes shapes(18);
  EdgeCount edges;
  for (int i = 0; i < kShapes; ++i) {
    const std::int64_t width = shapes.Width();
    const auto segment = shapes.Segment(width);
    const surface::RasterPoint from = segment.first;
    const surface::RasterPoint to = segment.second;
    const auto drawWith = [&](auto real) {
      using Real = decltype(real);
      return Drawn([&](const surface::PixelGrid& grid) {
        surface::DrawWideLineIn<Real>(grid, from, to, width, 1u);
      });
    };
    const std::vector<std::uint32_t> native = drawWith(0.0L);
    ASSERT_EQ(native, drawWith(SoftExtended())) << Describe(from, to, width);
    const surface::PixelGrid grid{nullptr, kSide, kSide};
    ASSERT_EQ(surface::WideLineCoversGridIn<long double>(grid, from, to, width),
              surface::WideLineCoversGridIn<SoftExtended>(grid, from, to, width))
        << Describe(from, to, width);
    edges.Note(native);
  }
  EXPECT_GT(edges.partial, kShapes / 2);
}

TEST(PortableRaster, EllipsesAndTheirOutlinesSetTheSamePixels) {
  EdgeShapes shapes(1918);
  EdgeCount edges;
  for (int i = 0; i < kShapes; ++i) {
    const std::int64_t width = shapes.Chance(4) ? shapes.Width() % 2 : shapes.Width();
    const double grow = width < 2 || shapes.Chance(2) ? 0.5 : static_cast<double>(width) / 2;
    const surface::PixelBox box = shapes.Box(shapes.Chance(2) ? grow : -grow);
    const auto outlineWith = [&](auto real) {
      using Real = decltype(real);
      return Drawn([&](const surface::PixelGrid& grid) {
        surface::DrawEllipseOutlineIn<Real>(grid, box, width, 1u);
      });
    };
    const auto fillWith = [&](auto real) {
      using Real = decltype(real);
      return Drawn(
          [&](const surface::PixelGrid& grid) { surface::FillEllipseIn<Real>(grid, box, 1u); });
    };
    const std::vector<std::uint32_t> native = outlineWith(0.0L);
    ASSERT_EQ(native, outlineWith(SoftExtended())) << Describe(box, width);
    ASSERT_EQ(fillWith(0.0L), fillWith(SoftExtended())) << "filled " << Describe(box, width);
    edges.Note(native);
  }
  EXPECT_GT(edges.partial, kShapes / 4);
}

// A circle of radius a around a sample point's neighbourhood: the point lies
// p across and dy down from the centre, with 2a - 2p = 1 and
// (2a)^2 = (2p)^2 + (2dy)^2 + delta for a small delta, so the circle's edge
// misses the point by about delta / (8p), a few units in the last place of
// the coordinates. Which side of the point the computed edge falls on is
// then up to the rounding of every step.
struct NearMiss {
  std::int64_t twiceRadius;
  std::int64_t twiceAcross;
  std::int64_t twiceDown;

  static NearMiss Next(EdgeShapes& shapes, std::mt19937_64& random) {
    for (;;) {
      const auto down = static_cast<std::int64_t>(random() % 27000) + 65536;
      const auto delta = static_cast<std::int64_t>(random() % 7) - 3;
      const std::int64_t sum = down * down + delta;
      if (sum % 2 == 0) continue;
      const std::int64_t across = (sum - 1) / 2;
      return {across + 1, shapes.Chance(2) ? across : -across, shapes.Chance(2) ? down : -down};
    }
  }
};

// Half of `twice`, or nothing when it is odd.
std::optional<std::int64_t> Half(std::int64_t twice) {
  if (twice % 2 != 0) return std::nullopt;
  return twice / 2;
}

TEST(PortableRaster, EdgesThatAlmostTouchASamplePointSetTheSamePixels) {
  EdgeShapes shapes(7);
  std::mt19937_64 random(8);
  int drawn = 0;
  while (drawn < kShapes) {
    const NearMiss miss = NearMiss::Next(shapes, random);
    const std::int64_t x = static_cast<std::int64_t>(random() % kSide);
    const std::int64_t y = static_cast<std::int64_t>(random() % kSide);
    // An end cap of that radius centred on `from`, and a ring, a filled
    // ellipse or a wide band whose edge is that circle.
    const std::int64_t width = miss.twiceRadius;
    const std::int64_t twiceOffset = width % 2 == 0 ? 1 : 0;
    const auto capX = Half(miss.twiceAcross - twiceOffset);
    const auto capY = Half(miss.twiceDown - twiceOffset);
    if (capX && capY) {
      const surface::RasterPoint from{x - *capX, y - *capY};
      const surface::RasterPoint to{from.x - *capX, from.y - *capY};
      const auto drawWith = [&](auto real) {
        using Real = decltype(real);
        return Drawn([&](const surface::PixelGrid& grid) {
          surface::DrawWideLineIn<Real>(grid, from, to, width, 1u);
        });
      };
      ASSERT_EQ(drawWith(0.0L), drawWith(SoftExtended())) << Describe(from, to, width);
      ++drawn;
    }
    const std::int64_t pen = shapes.Chance(2) ? 1 : shapes.Width() % miss.twiceRadius;
    const std::int64_t twicePenOffset = pen % 2 == 0 && pen > 1 ? 1 : 0;
    // The box side, from twice the radius of the edge meant to miss the point.
    std::int64_t side = miss.twiceRadius;
    if (pen > 1) side = miss.twiceRadius + 1 + (shapes.Chance(2) ? -pen : pen);
    const auto boxX = Half(miss.twiceAcross + side - 1 - twicePenOffset);
    const auto boxY = Half(miss.twiceDown + side - 1 - twicePenOffset);
    if (side < 1 || !boxX || !boxY) continue;
    const surface::PixelBox box{x - *boxX, y - *boxY, x - *boxX + side, y - *boxY + side};
    const auto outlineWith = [&](auto real) {
      using Real = decltype(real);
      return Drawn([&](const surface::PixelGrid& grid) {
        surface::DrawEllipseOutlineIn<Real>(grid, box, pen, 1u);
      });
    };
    ASSERT_EQ(outlineWith(0.0L), outlineWith(SoftExtended())) << Describe(box, pen);
    if (pen <= 1) {
      const auto fillWith = [&](auto real) {
        using Real = decltype(real);
        return Drawn(
            [&](const surface::PixelGrid& grid) { surface::FillEllipseIn<Real>(grid, box, 1u); });
      };
      ASSERT_EQ(fillWith(0.0L), fillWith(SoftExtended())) << "filled " << Describe(box, pen);
    }
    ++drawn;
  }
}

}  // namespace
}  // namespace zelva
