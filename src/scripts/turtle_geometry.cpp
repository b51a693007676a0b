#include "scripts/turtle_geometry.h"

#include <cstring>

#include "exact/correctly_rounded_trig.h"
#include "exact/move_steps.h"
#include "exact/near_trig.h"
#include "scripts/exact_steps.h"

namespace zelva::scripts {

void AdvanceWithIntegers(TurtleState& turtle, std::int32_t distance, const exact::CosSin& direction) {
  const std::int32_t x = exact::TruncatedMoveSum(turtle.x, distance, direction.cos);
  turtle.y = exact::TruncatedMoveSum(turtle.y, distance, direction.sin);
  turtle.x = x;
}

exact::CosSin CorrectlyRoundedDirection(std::int32_t heading) {
  return exact::CorrectlyRoundedCosSin(exact::HeadingAngle(heading));
}

#if defined(ZELVA_X87_STEPS)
namespace {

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

}  // namespace

void AdvanceByShift(TurtleState& turtle, std::int32_t distance, const Direction& direction) {
  turtle.x = ShiftTruncatedSum(turtle.x, distance, direction.cos);
  turtle.y = ShiftTruncatedSum(turtle.y, distance, direction.sin);
}

#define ZELVA_TRUNCATING_STORE __attribute__((target("sse3")))

namespace {

// With SSE3 the cast is a single truncating store (fisttp), whatever the
// rounding mode. Everything stays in x87 registers from the loads of the
// direction to the stores of the coordinates.
ZELVA_TRUNCATING_STORE std::int32_t StoreTruncatedSum(std::int32_t coordinate,
                                                      std::int32_t distance, long double factor) {
  const long double sum =
      static_cast<long double>(coordinate) + static_cast<long double>(distance) * factor;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::int64_t>(sum)));
}

}  // namespace

ZELVA_TRUNCATING_STORE void AdvanceByTruncatingStore(TurtleState& turtle, std::int32_t distance,
                                                     const Direction& direction) {
  turtle.x = StoreTruncatedSum(turtle.x, distance, direction.cos);
  turtle.y = StoreTruncatedSum(turtle.y, distance, direction.sin);
}

namespace {

const bool kHasTruncatingStore = [] {
  __builtin_cpu_init();  // may run before the library's own initialisation
  return __builtin_cpu_supports("sse3") != 0;
}();

}  // namespace

bool HasTruncatingStore() {
  return kHasTruncatingStore;
}

namespace {

Direction DirectionOf(std::int32_t heading) {
  const exact::CosSin direction = CorrectlyRoundedDirection(heading);
  return {exact::ToX87(direction.cos), exact::ToX87(direction.sin)};
}

void AdvanceExactly(TurtleState& turtle, std::int32_t distance, const Direction& direction) {
  if (kHasTruncatingStore) {
    AdvanceByTruncatingStore(turtle, distance, direction);
  } else {
    AdvanceByShift(turtle, distance, direction);
  }
}
#else
namespace {

Direction DirectionOf(std::int32_t heading) {
  const exact::CosSin direction = CorrectlyRoundedDirection(heading);
  return {direction.cos, direction.sin};
}

void AdvanceExactly(TurtleState& turtle, std::int32_t distance, const Direction& direction) {
  AdvanceWithIntegers(turtle, distance, {direction.cos, direction.sin});
}
#endif

}  // namespace

// Every slot starts with a heading that belongs to another slot, so that no
// heading finds an empty slot filled.
DirectionCache::DirectionCache() : rounded_(kSize), exact_(kSize) {
  for (std::size_t slot = 0; slot < kSize; ++slot) {
    rounded_[slot].heading = static_cast<std::int32_t>(slot + 1);
  }
}

// Out of line, so that a look-up that finds its heading saves no registers.
[[gnu::noinline, gnu::cold]] void DirectionCache::Fill(std::size_t slot, std::int32_t heading) {
  const exact::DoubleCosSin near = exact::NearCosSin(exact::HeadingAngle(heading));
  rounded_[slot].direction = {near.cos, near.sin};
  rounded_[slot].heading = heading;
  rounded_[slot].onAxis = IsAxisHeading(heading);
  exact_[slot].filled = false;
}

[[gnu::noinline, gnu::cold]] void DirectionCache::FillExact(std::size_t slot) {
  exact_[slot] = {DirectionOf(rounded_[slot].heading), true};
}

void MoveAlongHeading(TurtleState& turtle, std::int32_t distance, DirectionCache& directions) {
  const std::size_t slot = directions.SlotFor(turtle.heading);
  if (AdvanceInDoublePrecision(turtle, distance, directions.RoundedAt(slot))) return;
  MoveExactly(turtle, distance, directions, slot);
}

void MoveExactly(TurtleState& turtle, std::int32_t distance, DirectionCache& directions,
                 std::size_t slot) {
  AdvanceExactly(turtle, distance, directions.ExactAt(slot));
}

}  // namespace zelva::scripts
