// One hash over many forward moves and wide shapes, printed so that builds
// for different processors (x86-64 with and without the x87, ARM64,
// WebAssembly) can be compared: the drawings are defined to the bit, so
// every build must print the same hash. Built from the move arithmetic and
// the rasterisers alone, which is what the WebAssembly build can compile.
// Usage: zelva_same_bits [EXPECTED_HASH]   (exit status 1 when it differs)
#include <algorithm>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "scripts/turtle_geometry.h"
#include "surface/line_raster.h"
#include "surface/shape_raster.h"

namespace {

using zelva::scripts::DirectionCache;
using zelva::scripts::TurtleState;
using zelva::surface::PixelBox;
using zelva::surface::PixelGrid;
using zelva::surface::RasterPoint;

// FNV-1a with a 64-bit value as its unit (one multiply per value, as the
// pictures are hashed whole after every shape): the same on every processor.
class Hash {
 public:
  void Add(std::uint64_t value) { state_ = (state_ ^ value) * 0x100000001B3u; }
  void AddSigned(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
  std::uint64_t Value() const { return state_; }

 private:
  std::uint64_t state_ = 0xCBF29CE484222325u;
};

// splitmix64: the same sequence everywhere.
class Random {
 public:
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }
  // A whole number in [low, high].
  std::int64_t Between(std::int64_t low, std::int64_t high) {
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<std::int64_t>(Next() % span);
  }
  std::int32_t Any32() { return static_cast<std::int32_t>(static_cast<std::uint32_t>(Next())); }

 private:
  std::uint64_t state_ = 2026;
};

void AddTurtle(Hash& hash, const TurtleState& turtle) {
  hash.AddSigned(turtle.x);
  hash.AddSigned(turtle.y);
}

// Moves from anywhere along headings that never repeat: every heading is a
// new cosine and sine, and the sums fall anywhere between whole numbers.
void ScatteredMoves(Hash& hash, DirectionCache& directions, Random& random, int count) {
  for (int move = 0; move < count; ++move) {
    TurtleState turtle;
    turtle.x = static_cast<std::int32_t>(random.Between(-5000, 5000));
    turtle.y = static_cast<std::int32_t>(random.Between(-5000, 5000));
    turtle.heading = move % 4 == 0 ? random.Any32() : static_cast<std::int32_t>(random.Between(-3600, 3600));
    const auto distance = move % 8 == 0 ? random.Any32() : static_cast<std::int32_t>(random.Between(-2000, 2000));
    zelva::scripts::MoveForward(turtle, distance, directions);
    AddTurtle(hash, turtle);
  }
}

// A walk whose turn grows by one degree each move, as a growing spiral does.
void GrowingSpiral(Hash& hash, DirectionCache& directions, int count) {
  TurtleState turtle;
  for (int move = 0; move < count; ++move) {
    turtle.heading = zelva::common::WrappingAdd(turtle.heading, move);
    zelva::scripts::MoveForward(turtle, 1 + move % 700, directions);
    AddTurtle(hash, turtle);
  }
}

// Headings whose sums come closest to whole numbers or to the axes, next to
// the ends of the 32-bit range, and the axis cases themselves.
void HardHeadings(Hash& hash, DirectionCache& directions) {
  const std::int32_t headings[] = {0, 30, 45, 60, 90, 180, 270, -270, 450, -450, 540, -540, 870,
                                   1305, 2610, 2147483647, -2147483647 - 1, 2147483646, -2147483647};
  const std::int32_t distances[] = {1, -1, 7, 747, -747, 1000, 65536, 2147483647, -2147483647 - 1};
  for (std::int32_t heading : headings) {
    for (std::int32_t distance : distances) {
      TurtleState turtle{669, -669, heading};
      zelva::scripts::MoveForward(turtle, distance, directions);
      AddTurtle(hash, turtle);
    }
  }
}

std::uint64_t MovesHash() {
  Hash hash;
  DirectionCache directions;
  Random random;
  ScatteredMoves(hash, directions, random, 300000);
  GrowingSpiral(hash, directions, 100000);
  HardHeadings(hash, directions);
  return hash.Value();
}

constexpr std::int64_t kGridWidth = 151;
constexpr std::int64_t kGridHeight = 113;

// A point mostly near the grid, sometimes far outside it, where clipping and
// the largest differences of coordinates come in.
RasterPoint SomePoint(Random& random) {
  if (random.Next() % 16 == 0) return {random.Any32(), random.Any32()};
  return {random.Between(-60, kGridWidth + 60), random.Between(-60, kGridHeight + 60)};
}

PixelBox SomeBox(Random& random) {
  const RasterPoint a = SomePoint(random);
  const RasterPoint b = SomePoint(random);
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

std::int64_t SomeWidth(Random& random) {
  return random.Next() % 32 == 0 ? random.Between(0, 5000) : random.Between(0, 80);
}

void DrawSomeShape(const PixelGrid& grid, Random& random, std::uint32_t word, Hash& hash) {
  const std::int64_t width = SomeWidth(random);
  switch (random.Next() % 5) {
    case 0: {
      const RasterPoint from = SomePoint(random);
      const RasterPoint to = SomePoint(random);
      if (width < 2) return zelva::surface::DrawThinLine(grid, from, to, word);
      hash.Add(zelva::surface::WideLineCoversGrid(grid, from, to, width));
      return zelva::surface::DrawWideLine(grid, from, to, width, word);
    }
    case 1:
      return zelva::surface::DrawEllipseOutline(grid, SomeBox(random), width, word);
    case 2:
      return zelva::surface::FillEllipse(grid, SomeBox(random), word);
    case 3:
      return zelva::surface::DrawBoxOutline(grid, SomeBox(random), width, word);
    default:
      return zelva::surface::FillBox(grid, SomeBox(random), word);
  }
}

void AddGrid(Hash& hash, const std::vector<std::uint32_t>& words) {
  for (std::uint32_t word : words) hash.Add(word);
}

// Each shape drawn alone onto a clear picture, in its own colour, and the
// picture hashed: every pixel of every shape counts.
std::uint64_t ShapesHash() {
  Hash hash;
  Random random;
  std::vector<std::uint32_t> words(static_cast<std::size_t>(kGridWidth * kGridHeight));
  const PixelGrid grid{words.data(), kGridWidth, kGridHeight};
  for (std::uint32_t shape = 1; shape <= 5000; ++shape) {
    std::fill(words.begin(), words.end(), 0u);
    DrawSomeShape(grid, random, shape, hash);
    AddGrid(hash, words);
  }
  return hash.Value();
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t moves = MovesHash();
  const std::uint64_t shapes = ShapesHash();
  Hash all;
  all.Add(moves);
  all.Add(shapes);
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, all.Value());
  std::printf("forward moves %016" PRIx64 "\nwide shapes   %016" PRIx64 "\nsame bits     %s\n", moves,
              shapes, text);
  if (argc > 1 && std::strcmp(argv[1], text) != 0) {
    std::fprintf(stderr, "zelva_same_bits: the hash %s differs from the recorded %s\n", text, argv[1]);
    return 1;
  }
  return 0;
}
