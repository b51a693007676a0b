// SoftExtended against the x87 unit itself: every operation on a million
// operands of each kind the rasterisers meet, bit for bit, signed zeros and
// infinities included. Built on x86-64 only, where long double is the x87's
// extended format.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <sstream>
#include <string>

#include "exact/soft_extended.h"
#include "x87_reference.h"

namespace zelva::exact {
namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "needs the x87 extended format");

constexpr int kRounds = 1000000;
constexpr long double kInfinity = std::numeric_limits<long double>::infinity();

SoftExtended FromNative(long double x) {
  if (!std::isinf(x)) return SoftExtended::Of(testing::AsExtendedValue(x));
  return x < 0 ? -SoftExtended::Infinity() : SoftExtended::Infinity();
}

long double ToNative(const SoftExtended& x) {
  if (!x.IsInfinite()) return testing::AsLongDouble(x.Value());
  return x.SignBit() ? -kInfinity : kInfinity;
}

bool SameBits(const SoftExtended& a, const SoftExtended& b) {
  return a.IsInfinite() == b.IsInfinite() && a.SignBit() == b.SignBit() &&
         a.Value() == b.Value();
}

std::string Show(long double x) {
  std::ostringstream out;
  out << std::hexfloat << x;
  return out.str();
}

// Operands of the kinds the rasterisers compute with, and the awkward ones
// around them.
class Operands {
 public:
  explicit Operands(std::uint64_t seed) : random_(seed) {}

  long double Next() {
    const long double value = Magnitude();
    return Chance(2) ? -value : value;
  }

  long double NextOrInfinite() { return Chance(20) ? (Chance(2) ? -kInfinity : kInfinity) : Next(); }

  // a + b with the exact sum halfway between two neighbours: a whole number
  // of 64 bits plus an odd number of halves, or 2^64 plus an odd number.
  std::pair<long double, long double> AdditionTie() {
    const std::uint64_t whole = random_() | (std::uint64_t{1} << 63);
    const long double half = static_cast<long double>(Below(7) * 2 + 1) / 2;
    return {static_cast<long double>(whole), Chance(2) ? half : -half};
  }

  // a * b with 66-bit products: one in four is a tie.
  std::pair<long double, long double> ProductTie() {
    const std::uint64_t a = (random_() >> 31) | (std::uint64_t{1} << 32);
    const std::uint64_t b = (random_() >> 31) | (std::uint64_t{1} << 32);
    return {static_cast<long double>(a), static_cast<long double>(b)};
  }

  std::uint64_t Bits() { return random_(); }
  bool Chance(std::uint64_t oneIn) { return random_() % oneIn == 0; }
  std::uint64_t Below(std::uint64_t bound) { return random_() % bound; }

 private:
  long double Magnitude() {
    switch (Below(7)) {
      case 0: return static_cast<long double>(Below(200));
      case 1: return static_cast<long double>(Below(4000)) / 2;
      case 2: return std::ldexp(1.0L, 31) + static_cast<long double>(Signed(64)) / 2;
      case 3: return std::ldexp(1.0L, 62) + static_cast<long double>(Signed(1 << 20));
      case 4: return SquareOfCoordinate();
      case 5: return std::ldexp(static_cast<long double>(random_() | (std::uint64_t{1} << 63)),
                                static_cast<int>(Below(150)) - 130);
      default: return static_cast<long double>(random_() >> Below(64));
    }
  }

  std::int64_t Signed(std::int64_t range) {
    return static_cast<std::int64_t>(Below(static_cast<std::uint64_t>(2 * range))) - range;
  }

  // A squared length or a sum of two, from coordinates up to 2^32 apart.
  long double SquareOfCoordinate() {
    const auto dx = static_cast<long double>(random_() >> 31);
    const auto dy = static_cast<long double>(random_() >> 31);
    return Chance(2) ? dx * dx : dx * dx + dy * dy;
  }

  std::mt19937_64 random_;
};

using Binary = std::function<long double(long double, long double)>;
using SoftBinary = std::function<SoftExtended(const SoftExtended&, const SoftExtended&)>;

// Infinity minus infinity, zero times infinity and the like are NaN on the
// x87; SoftExtended has no NaN, and the rasterisers never ask for one.
void ExpectSameResult(const Binary& native, const SoftBinary& soft, long double a, long double b) {
  const long double expected = native(a, b);
  if (std::isnan(expected)) return;
  const SoftExtended got = soft(FromNative(a), FromNative(b));
  ASSERT_TRUE(SameBits(got, FromNative(expected)))
      << Show(a) << " and " << Show(b) << ": x87 " << Show(expected) << ", soft "
      << Show(ToNative(got));
}

struct BinaryCase {
  const char* name;
  Binary native;
  SoftBinary soft;
};

const BinaryCase kBinaryCases[] = {
    {"sum", std::plus<long double>(), std::plus<SoftExtended>()},
    {"difference", std::minus<long double>(), std::minus<SoftExtended>()},
    {"product", std::multiplies<long double>(), std::multiplies<SoftExtended>()},
    {"quotient", std::divides<long double>(), std::divides<SoftExtended>()},
};

TEST(SoftExtended, ArithmeticMatchesTheX87OnStructuredOperands) {
  for (const BinaryCase& operation : kBinaryCases) {
    SCOPED_TRACE(operation.name);
    Operands operands(12345);
    for (int i = 0; i < kRounds; ++i) {
      const long double a = operands.NextOrInfinite();
      ExpectSameResult(operation.native, operation.soft, a, operands.NextOrInfinite());
      if (HasFatalFailure()) return;
    }
  }
}

TEST(SoftExtended, ExactTiesRoundToEven) {
  Operands operands(2024);
  const Binary nativeSum = std::plus<long double>();
  const Binary nativeProduct = std::multiplies<long double>();
  for (int i = 0; i < kRounds; ++i) {
    const auto [whole, halves] = operands.AdditionTie();
    ExpectSameResult(nativeSum, std::plus<SoftExtended>(), whole, halves);
    ExpectSameResult(nativeSum, std::plus<SoftExtended>(), std::ldexp(1.0L, 64),
                     static_cast<long double>(operands.Bits() | 1) * (halves < 0 ? -1 : 1));
    const auto [a, b] = operands.ProductTie();
    ExpectSameResult(nativeProduct, std::multiplies<SoftExtended>(), a, b);
    if (HasFatalFailure()) return;
  }
}

// The rest: the one-operand operations and the comparisons, on the same
// operands.
void ExpectSameUnary(long double x) {
  const SoftExtended soft = FromNative(x);
  const auto expectSame = [&](const char* what, long double expected, const SoftExtended& got) {
    ASSERT_TRUE(SameBits(got, FromNative(expected)))
        << what << " of " << Show(x) << ": x87 " << Show(expected) << ", soft "
        << Show(ToNative(got));
  };
  expectSame("ceil", std::ceil(x), Ceil(soft));
  expectSame("floor", std::floor(x), Floor(soft));
  expectSame("fabs", std::fabs(x), Abs(soft));
  expectSame("minus", -x, -soft);
  if (x >= 0) expectSame("sqrt", std::sqrt(x), Sqrt(soft));
  if (std::fabs(x) < std::ldexp(1.0L, 63)) {
    ASSERT_EQ(ToInt64(soft), static_cast<std::int64_t>(x)) << Show(x);
  }
}

TEST(SoftExtended, OneOperandOperationsMatchTheX87) {
  Operands operands(777);
  for (int i = 0; i < kRounds; ++i) {
    ExpectSameUnary(operands.NextOrInfinite());
    if (HasFatalFailure()) return;
  }
  // The last two have square roots just below a rounding midpoint: the
  // scaled significand is r * (r + 1).
  for (const long double x : {0.0L, -0.0L, 0.5L, -0.5L, 1.0L, -1.0L, 0x1p-70L, -0x1p-70L,
                              0x1.8p62L, -0x1p63L, 0x1.fffffffffffffffep62L,
                              0x1.0000000000000002p64L, 0x1.fffffffffffffffep63L}) {
    ExpectSameUnary(x);
  }
}

TEST(SoftExtended, ComparisonsMinMaxAndClampMatchTheX87) {
  Operands operands(4242);
  for (int i = 0; i < kRounds; ++i) {
    // Often equal, often zeros of both signs, sometimes infinite.
    const long double a = operands.NextOrInfinite();
    const long double b = operands.Chance(4) ? a : (operands.Chance(8) ? -0.0L : operands.NextOrInfinite());
    const SoftExtended softA = FromNative(a);
    const SoftExtended softB = FromNative(b);
    ASSERT_EQ(softA < softB, a < b) << Show(a) << " < " << Show(b);
    ASSERT_EQ(softA == softB, a == b) << Show(a) << " == " << Show(b);
    ASSERT_EQ(softA <= softB, a <= b) << Show(a) << " <= " << Show(b);
    ASSERT_TRUE(SameBits(std::max(softA, softB), FromNative(std::max(a, b))));
    ASSERT_TRUE(SameBits(std::min(softA, softB), FromNative(std::min(a, b))));
    const long double low = std::min(a, b);
    const long double high = std::max(a, b);
    const long double value = operands.Next();
    ASSERT_TRUE(SameBits(std::clamp(FromNative(value), FromNative(low), FromNative(high)),
                         FromNative(std::clamp(value, low, high))));
  }
}

TEST(SoftExtended, ConversionsAreExact) {
  Operands operands(99);
  for (int i = 0; i < kRounds; ++i) {
    const auto whole = static_cast<std::int64_t>(operands.Bits() >> operands.Below(64));
    const std::int64_t value = operands.Chance(2) ? -whole : whole;
    ASSERT_TRUE(SameBits(SoftExtended(value), FromNative(static_cast<long double>(value))))
        << value;
    const double number = std::bit_cast<double>(operands.Bits());
    if (!std::isnan(number)) {
      ASSERT_TRUE(SameBits(SoftExtended(number), FromNative(static_cast<long double>(number))))
          << number;
    }
  }
  ASSERT_TRUE(SameBits(SoftExtended(std::numeric_limits<std::int64_t>::min()),
                       FromNative(static_cast<long double>(std::numeric_limits<std::int64_t>::min()))));
}

}  // namespace
}  // namespace zelva::exact
