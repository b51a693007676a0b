#include <array>
#include <bit>
#include <cstdint>

#include "scripts/byte_packing.h"
#include "scripts/script_byte_mapping_wide.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

#define ZELVA_AVX2 __attribute__((target("avx2,popcnt")))

namespace zelva::scripts {
namespace {

constexpr std::size_t kStep = 32;

// 32 script bytes, each doubled into the pair it may write, with a bit for
// every byte of the pairs that counts. The in-lane unpacks leave the pairs of
// bytes 0-7 and 16-23 in low, those of 8-15 and 24-31 in high.
struct PairedStep {
  __m256i low;
  __m256i high;
  std::uint32_t lowKept;
  std::uint32_t highKept;
  std::uint32_t closes;
};

ZELVA_AVX2 __m256i Is(__m256i bytes, char value) {
  return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(value));
}

ZELVA_AVX2 std::uint32_t Bits(__m256i mask) {
  return static_cast<std::uint32_t>(_mm256_movemask_epi8(mask));
}

ZELVA_AVX2 PairedStep PairStep(const unsigned char* input) {
  const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(input));
  const __m256i blanks = _mm256_or_si256(_mm256_or_si256(Is(bytes, ' '), Is(bytes, '\t')),
                                         _mm256_or_si256(Is(bytes, '\n'), Is(bytes, '\r')));
  const __m256i separators = _mm256_or_si256(Is(bytes, '('), Is(bytes, ','));
  const __m256i closes = Is(bytes, ')');
  __m256i first = _mm256_blendv_epi8(bytes, _mm256_set1_epi8(' '), separators);
  first = _mm256_blendv_epi8(first, _mm256_set1_epi8('\r'), closes);
  const __m256i second = _mm256_and_si256(closes, _mm256_set1_epi8('\n'));
  const __m256i kept = _mm256_cmpeq_epi8(blanks, _mm256_setzero_si256());
  return {_mm256_unpacklo_epi8(first, second), _mm256_unpackhi_epi8(first, second),
          Bits(_mm256_unpacklo_epi8(kept, closes)), Bits(_mm256_unpackhi_epi8(kept, closes)),
          Bits(closes)};
}

// Packs the kept bytes of each 8-byte quarter to the front of that quarter.
ZELVA_AVX2 __m256i PackQuarters(__m256i pairs, std::uint32_t kept) {
  const auto shuffle = [&](unsigned quarter) {
    return static_cast<long long>(kPackKeptShuffles[kept >> (8 * quarter) & 0xFF]);
  };
  // pshufb picks within 16-byte lanes, so the upper quarter of each lane
  // picks from bytes 8 to 15.
  const __m256i upperQuarters = _mm256_setr_epi64x(0, 0x0808080808080808, 0, 0x0808080808080808);
  const __m256i control = _mm256_add_epi8(
      _mm256_setr_epi64x(shuffle(0), shuffle(1), shuffle(2), shuffle(3)), upperQuarters);
  return _mm256_shuffle_epi8(pairs, control);
}

// Stores the packed quarters of one 16-byte lane one after the other.
ZELVA_AVX2 unsigned char* StoreLane(__m128i packed, std::uint32_t kept, unsigned char* output) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(output), packed);
  output += std::popcount(kept & 0xFF);
  _mm_storel_epi64(reinterpret_cast<__m128i*>(output), _mm_unpackhi_epi64(packed, packed));
  return output + std::popcount(kept >> 8 & 0xFF);
}

ZELVA_AVX2 unsigned char* StoreStep(const PairedStep& step, unsigned char* output) {
  const __m256i low = PackQuarters(step.low, step.lowKept);
  const __m256i high = PackQuarters(step.high, step.highKept);
  output = StoreLane(_mm256_castsi256_si128(low), step.lowKept, output);
  output = StoreLane(_mm256_castsi256_si128(high), step.highKept, output);
  output = StoreLane(_mm256_extracti128_si256(low, 1), step.lowKept >> 16, output);
  return StoreLane(_mm256_extracti128_si256(high, 1), step.highKept >> 16, output);
}

}  // namespace

bool CanMapWithAvx2() {
  static const bool supported = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("popcnt");
  return supported;
}

// 32 script bytes a step: each is doubled into a pair so that a ")" has room
// for its CR LF, and a table of byte shuffles packs what is kept, 8 bytes of
// pairs at a time (AVX2 has no byte compress).
ZELVA_AVX2 MappedBlock MapScriptBytesAvx2(const unsigned char* input, std::size_t size,
                                          unsigned char* output) {
  unsigned char* out = output;
  std::uint32_t commands = 0;
  std::size_t i = 0;
  for (; i + kStep <= size; i += kStep) {
    const PairedStep step = PairStep(input + i);
    out = StoreStep(step, out);
    commands += static_cast<std::uint32_t>(std::popcount(step.closes));
  }
  MappedBlock result = MapScriptBytesPlain(input + i, size - i, out);
  result.written += static_cast<std::size_t>(out - output);
  result.commands += commands;
  return result;
}

}  // namespace zelva::scripts

#else

namespace zelva::scripts {

bool CanMapWithAvx2() {
  return false;
}

MappedBlock MapScriptBytesAvx2(const unsigned char* input, std::size_t size,
                               unsigned char* output) {
  return MapScriptBytesPlain(input, size, output);
}

}  // namespace zelva::scripts

#endif
