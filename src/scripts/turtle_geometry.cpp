#include "scripts/turtle_geometry.h"

#include <math.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "scripts/settled_move.h"

namespace zelva::detail {
namespace {

// The truncation below reads the mantissa straight out of an x87 extended value.
static_assert(std::numeric_limits<long double>::digits == 64 &&
                  std::endian::native == std::endian::little,
              "long double must be the x87 80-bit format");

// Truncates toward zero, for |value| < 2^62. A plain cast would switch the
// x87 rounding mode twice per call, and llrintl is a library call; both cost
// more than the rest of a move. Adding 1.5 * 2^63 instead leaves value rounded
// to a whole number in the low bits of the 64-bit mantissa, and stepping that
// back toward zero gives the same result as the cast.
std::int64_t TruncateByShift(long double value) {
  constexpr long double kShift = 0x1.8p63L;
  constexpr std::uint64_t kShiftMantissa = 0xC000000000000000u;
  const long double shifted = value + kShift;
  std::uint64_t mantissa = 0;
  std::memcpy(&mantissa, &shifted, sizeof mantissa);
  auto whole = static_cast<std::int64_t>(mantissa - kShiftMantissa);
  const long double wholeValue = shifted - kShift;
  if (value >= 0 && wholeValue > value) --whole;
  if (value < 0 && wholeValue < value) ++whole;
  return whole;
}

// trunc(coordinate + distance * factor) in extended precision, kept to the
// low 32 bits. |coordinate| + |distance| stays below 2^33, so the 64-bit
// value is exact.
std::int32_t ShiftTruncatedSum(std::int32_t coordinate, std::int32_t distance, long double factor) {
  const long double sum =
      static_cast<long double>(coordinate) + static_cast<long double>(distance) * factor;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(TruncateByShift(sum)));
}

void AdvanceByShift(TurtleState& turtle, std::int32_t distance, const Direction& direction) {
  turtle.x = ShiftTruncatedSum(turtle.x, distance, direction.cos);
  turtle.y = ShiftTruncatedSum(turtle.y, distance, direction.sin);
}

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define ZELVA_TRUNCATING_STORE __attribute__((target("sse3")))

// With SSE3 the cast is a single truncating store (fisttp), whatever the
// rounding mode. Everything stays in x87 registers from the loads of the
// direction to the stores of the coordinates.
ZELVA_TRUNCATING_STORE std::int32_t StoreTruncatedSum(std::int32_t coordinate,
                                                      std::int32_t distance, long double factor) {
  const long double sum =
      static_cast<long double>(coordinate) + static_cast<long double>(distance) * factor;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(sum)));
}

ZELVA_TRUNCATING_STORE void AdvanceByTruncatingStore(TurtleState& turtle, std::int32_t distance,
                                                     const Direction& direction) {
  turtle.x = StoreTruncatedSum(turtle.x, distance, direction.cos);
  turtle.y = StoreTruncatedSum(turtle.y, distance, direction.sin);
}

const bool kHasTruncatingStore = [] {
  __builtin_cpu_init();  // may run before the library's own initialisation
  return __builtin_cpu_supports("sse3") != 0;
}();
#else
void AdvanceByTruncatingStore(TurtleState& turtle, std::int32_t distance,
                              const Direction& direction) {
  AdvanceByShift(turtle, distance, direction);
}

const bool kHasTruncatingStore = false;
#endif

void Advance(Truncation truncation, TurtleState& turtle, std::int32_t distance,
             const Direction& direction) {
  if (truncation == Truncation::kTruncatingStore) {
    AdvanceByTruncatingStore(turtle, distance, direction);
  } else {
    AdvanceByShift(turtle, distance, direction);
  }
}

// Headings are never reduced, so the angles can be huge and the argument
// reduction dominates the cost; glibc's sincosl reduces once for both and
// gives bit for bit the results of cosl and sinl.
Direction DirectionOf(std::int32_t heading) {
  const auto angle = static_cast<long double>(static_cast<double>(HeadingAngle(heading)));
  Direction direction{};
#if defined(__GLIBC__)
  ::sincosl(angle, &direction.sin, &direction.cos);
#else
  direction.cos = std::cos(angle);
  direction.sin = std::sin(angle);
#endif
  return direction;
}

}  // namespace

long double HeadingAngle(std::int32_t heading) {
  return static_cast<long double>(heading) * kDegreesToRadians;
}

// Every slot starts with a heading that belongs to another slot, so that no
// heading finds an empty slot filled.
DirectionCache::DirectionCache() : rounded_(kSize), exact_(kSize) {
  for (std::size_t slot = 0; slot < kSize; ++slot) {
    rounded_[slot].heading = static_cast<std::int32_t>(slot + 1);
  }
}

// Out of line, so that a look-up that finds its heading saves no registers.
[[gnu::noinline, gnu::cold]] void DirectionCache::Fill(std::size_t slot, std::int32_t heading) {
  const Direction exact = DirectionOf(heading);
  exact_[slot] = exact;
  rounded_[slot].direction = {static_cast<double>(exact.cos), static_cast<double>(exact.sin)};
  rounded_[slot].heading = heading;
}

bool CanTruncateWith(Truncation truncation) {
  return truncation == Truncation::kShift || kHasTruncatingStore;
}

void MoveAlongHeadingWith(Truncation truncation, TurtleState& turtle, std::int32_t distance,
                          DirectionCache& directions) {
  Advance(truncation, turtle, distance, directions.Of(turtle.heading));
}

void MoveAlongHeading(TurtleState& turtle, std::int32_t distance, DirectionCache& directions) {
  const std::size_t slot = directions.SlotFor(turtle.heading);
  if (AdvanceInDoublePrecision(turtle, distance, directions.RoundedAt(slot))) return;
  Advance(kHasTruncatingStore ? Truncation::kTruncatingStore : Truncation::kShift, turtle, distance,
          directions.ExactAt(slot));
}

}  // namespace zelva::detail
