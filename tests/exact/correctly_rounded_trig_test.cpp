#include "exact/correctly_rounded_trig.h"

#include <gtest/gtest.h>
#include <mpfr.h>

#include <cmath>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "exact/move_steps.h"
#include "exact/near_trig.h"
#include "heading_samples.h"
#include "x87_reference.h"

namespace zelva::exact {
namespace {

using testing::AsLongDouble;

// cos and sin of a double by MPFR, correctly rounded to a 64-bit
// significand; long double holds them exactly on every processor it runs on.
class MpfrCosSin {
 public:
  MpfrCosSin() {
    mpfr_inits2(53, angle_, static_cast<mpfr_ptr>(nullptr));
    mpfr_inits2(64, cos_, sin_, static_cast<mpfr_ptr>(nullptr));
  }
  ~MpfrCosSin() { mpfr_clears(angle_, cos_, sin_, static_cast<mpfr_ptr>(nullptr)); }
  MpfrCosSin(const MpfrCosSin&) = delete;
  MpfrCosSin& operator=(const MpfrCosSin&) = delete;

  void Of(double angle, long double& cos, long double& sin) {
    mpfr_set_d(angle_, angle, MPFR_RNDN);
    mpfr_sin_cos(sin_, cos_, angle_, MPFR_RNDN);
    cos = mpfr_get_ld(cos_, MPFR_RNDN);
    sin = mpfr_get_ld(sin_, MPFR_RNDN);
  }

 private:
  mpfr_t angle_;
  mpfr_t cos_;
  mpfr_t sin_;
};

bool SameValue(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }

::testing::AssertionResult EqualsMpfr(double angle, const CosSin& result, MpfrCosSin& mpfr) {
  long double cos = 0;
  long double sin = 0;
  mpfr.Of(angle, cos, sin);
  if (SameValue(AsLongDouble(result.cos), cos) && SameValue(AsLongDouble(result.sin), sin)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure() << "angle " << angle << ": cos " << AsLongDouble(result.cos)
                                       << " against " << cos << ", sin " << AsLongDouble(result.sin)
                                       << " against " << sin;
}

// A million headings' angles: from 0 upward, next to both ends of the
// 32-bit range, and random.
TEST(CorrectlyRoundedTrig, EqualsMpfrOnAMillionHeadings) {
  MpfrCosSin mpfr;
  for (const std::int32_t heading : testing::HeadingSamples(1'000'000)) {
    const double angle = HeadingAngle(heading);
    ASSERT_TRUE(EqualsMpfr(angle, CorrectlyRoundedCosSin(angle), mpfr)) << "heading " << heading;
  }
}

// The precise path on its own, as the program takes it where the fast one
// cannot decide.
TEST(CorrectlyRoundedTrig, PrecisePathAloneEqualsMpfr) {
  MpfrCosSin mpfr;
  for (const std::int32_t heading : testing::HeadingSamples(250'000)) {
    const double angle = HeadingAngle(heading);
    CosSin result{};
    ASSERT_TRUE(detail::PreciseCosSin(angle, result)) << "heading " << heading;
    ASSERT_TRUE(EqualsMpfr(angle, result, mpfr)) << "heading " << heading;
  }
}

#if !defined(ZELVA_TRIG_PRECISE_PATH_ONLY)
// Not a matter of right or wrong, but of speed: the fast path alone decides
// every heading's angle (checked on all 2^32 by scripts/check-all-headings.sh).
TEST(CorrectlyRoundedTrig, FastPathDecidesEveryHeadingSampled) {
  for (const std::int32_t heading : testing::HeadingSamples(1'000'000)) {
    CosSin result{};
    ASSERT_TRUE(detail::FastCosSin(HeadingAngle(heading), result)) << "heading " << heading;
  }
}
#endif

// Angles that are not headings' but lie in the domain: tiny, huge, next to
// multiples of pi/2 and pi/256, where the reduction leaves little.
TEST(CorrectlyRoundedTrig, EqualsMpfrOnTheEdgesOfTheDomain) {
  MpfrCosSin mpfr;
  const double pi = 3.141592653589793;
  for (const double angle : {0.0, -0.0, 0x1p-10, -0x1p-10, 0x1.fffffffffffffp25, -0x1.fffffffffffffp25, pi,
                             pi / 2, -pi / 2, pi / 256, 3 * pi / 256, 1.0, 0.5, 1e7, 33554431.5}) {
    EXPECT_TRUE(EqualsMpfr(angle, CorrectlyRoundedCosSin(angle), mpfr));
  }
  for (double angle = pi / 2, i = 0; i < 2000; ++i, angle = std::nextafter(angle, 4.0)) {
    ASSERT_TRUE(EqualsMpfr(angle, CorrectlyRoundedCosSin(angle), mpfr));
  }
}

// The double-precision directions settle moves only if they lie within
// 2^-51 of the exact values; measured against the correctly rounded ones
// (themselves within 2^-65), every heading sampled and the domain's edges.
TEST(NearTrig, StaysWithinItsBoundOfTheExactValues) {
  std::vector<double> angles;
  for (const std::int32_t heading : testing::HeadingSamples(1'000'000)) angles.push_back(HeadingAngle(heading));
  for (const double angle : {0x1p-10, 0x1.fffffffffffffp25, -0x1.fffffffffffffp25, 1.0, 33554431.5}) {
    angles.push_back(angle);
  }
  long double largest = 0;
  for (const double angle : angles) {
    const DoubleCosSin near = NearCosSin(angle);
    const CosSin exact = CorrectlyRoundedCosSin(angle);
    for (const long double error : {std::fabs(near.cos - AsLongDouble(exact.cos)),
                                    std::fabs(near.sin - AsLongDouble(exact.sin))}) {
      ASSERT_LE(error, 0x1p-51L + 0x1p-65L) << "angle " << angle;
      largest = std::max(largest, error);
    }
  }
  std::printf("largest error: 2^%.2f\n", static_cast<double>(std::log2(largest)));
}

}  // namespace
}  // namespace zelva::exact
