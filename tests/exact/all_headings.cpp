// Checks the forward move's direction arithmetic on every one of the 2^32
// headings, split over the processor's threads:
//   - the heading's angle equals the x87 product (where long double is x87);
//   - the fast path decides the correctly rounded cosine and sine alone;
//   - on every 16th heading, the precise path alone gives the same bits;
//   - on every 1024th, both equal GNU MPFR;
//   - the double-precision directions lie within 2^-51 of the exact ones.
// Prints one line of counts and exits 1 if anything differs.
// Usage: zelva_all_headings [STRIDE]   (STRIDE > 1 checks every STRIDE-th heading only)
#include <mpfr.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "exact/correctly_rounded_trig.h"
#include "exact/move_steps.h"
#include "exact/near_trig.h"
#include "x87_reference.h"

namespace {

using zelva::exact::CosSin;
using zelva::exact::testing::AsLongDouble;

struct Counts {
  std::atomic<std::uint64_t> headings{0};
  std::atomic<std::uint64_t> angleDiffers{0};
  std::atomic<std::uint64_t> fastUndecided{0};
  std::atomic<std::uint64_t> preciseCompared{0};
  std::atomic<std::uint64_t> preciseDiffers{0};
  std::atomic<std::uint64_t> mpfrCompared{0};
  std::atomic<std::uint64_t> mpfrDiffers{0};
  std::atomic<std::uint64_t> nearTooFar{0};
};

// Where the rounded-to-double direction is further than 2^-51 from the
// correctly rounded one (itself within 2^-65 of the exact value).
bool NearTooFar(double angle, const CosSin& exact) {
  const zelva::exact::DoubleCosSin near = zelva::exact::NearCosSin(angle);
  const long double bound = 0x1p-51L + 0x1p-65L;
  return std::fabs(near.cos - AsLongDouble(exact.cos)) > bound ||
         std::fabs(near.sin - AsLongDouble(exact.sin)) > bound;
}

bool SameBits(const CosSin& a, const CosSin& b) { return a.cos == b.cos && a.sin == b.sin; }

bool EqualsMpfr(double angle, const CosSin& result) {
  mpfr_t x;
  mpfr_t c;
  mpfr_t s;
  mpfr_init2(x, 53);
  mpfr_inits2(64, c, s, static_cast<mpfr_ptr>(nullptr));
  mpfr_set_d(x, angle, MPFR_RNDN);
  mpfr_sin_cos(s, c, x, MPFR_RNDN);
  const bool same = mpfr_get_ld(c, MPFR_RNDN) == AsLongDouble(result.cos) &&
                    mpfr_get_ld(s, MPFR_RNDN) == AsLongDouble(result.sin);
  mpfr_clears(x, c, s, static_cast<mpfr_ptr>(nullptr));
  return same;
}

void CheckHeading(std::uint64_t index, Counts& counts) {
  const auto heading = static_cast<std::int32_t>(static_cast<std::uint32_t>(index));
  const double angle = zelva::exact::HeadingAngle(heading);
  if (zelva::exact::testing::kLongDoubleIsX87 && angle != zelva::exact::testing::X87HeadingAngle(heading)) {
    ++counts.angleDiffers;
  }
  CosSin fast{};
  const bool decided = zelva::exact::detail::FastCosSin(angle, fast);
  if (!decided) ++counts.fastUndecided;
  if (NearTooFar(angle, decided ? fast : zelva::exact::CorrectlyRoundedCosSin(angle))) ++counts.nearTooFar;
  if (index % 16 == 0) {
    CosSin precise{};
    ++counts.preciseCompared;
    if (!zelva::exact::detail::PreciseCosSin(angle, precise) || (decided && !SameBits(fast, precise))) {
      ++counts.preciseDiffers;
    }
  }
  if (index % 1024 == 0) {
    ++counts.mpfrCompared;
    if (!EqualsMpfr(angle, zelva::exact::CorrectlyRoundedCosSin(angle))) ++counts.mpfrDiffers;
  }
}

}  // namespace

int main(int argc, char** argv) {
  const std::uint64_t stride = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 1;
  const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
  Counts counts;
  std::vector<std::thread> workers;
  constexpr std::uint64_t kAll = std::uint64_t{1} << 32;
  for (unsigned t = 0; t < threads; ++t) {
    workers.emplace_back([&counts, t, threads, stride] {
      std::uint64_t checked = 0;
      for (std::uint64_t i = t * stride; i < kAll; i += threads * stride) {
        CheckHeading(i, counts);
        ++checked;
      }
      counts.headings += checked;
    });
  }
  for (std::thread& worker : workers) worker.join();
  std::printf("headings %" PRIu64 ": angle differs from the x87 %" PRIu64 ", fast path undecided %" PRIu64
              "; precise path compared %" PRIu64 ", differs %" PRIu64 "; MPFR compared %" PRIu64
              ", differs %" PRIu64 "; double directions beyond 2^-51 %" PRIu64 "\n",
              counts.headings.load(), counts.angleDiffers.load(), counts.fastUndecided.load(),
              counts.preciseCompared.load(), counts.preciseDiffers.load(), counts.mpfrCompared.load(),
              counts.mpfrDiffers.load(), counts.nearTooFar.load());
  return counts.angleDiffers + counts.preciseDiffers + counts.mpfrDiffers + counts.nearTooFar == 0 ? 0 : 1;
}
