#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "scripts/byte_packing.h"
#include "scripts/script_byte_mapping_wide.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <emmintrin.h>

namespace zelva::scripts {
namespace {

constexpr std::size_t kStep = 16;

__m128i Is(__m128i bytes, char value) {
  return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(value));
}

std::uint64_t LowWord(__m128i value) {
  return static_cast<std::uint64_t>(_mm_cvtsi128_si64(value));
}

std::uint64_t HighWord(__m128i value) {
  return LowWord(_mm_unpackhi_epi64(value, value));
}

// Packs 4 pairs held in the low or high word of pairs and stores them.
unsigned char* StorePairs(std::uint64_t word, unsigned mask, unsigned char* output) {
  const std::size_t count = PackWord(word, mask);
  std::memcpy(output, &word, sizeof word);
  return output + count;
}

// 16 script bytes, each doubled into the pair it may write, with a bit for
// every byte of the pairs that counts; stored packed, 4 pairs at a time.
unsigned char* MapStep(const unsigned char* input, unsigned char* output, std::uint32_t& commands) {
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(input));
  const __m128i blanks = _mm_or_si128(_mm_or_si128(Is(bytes, ' '), Is(bytes, '\t')),
                                      _mm_or_si128(Is(bytes, '\n'), Is(bytes, '\r')));
  const __m128i separators = _mm_or_si128(Is(bytes, '('), Is(bytes, ','));
  const __m128i closes = Is(bytes, ')');
  const __m128i first = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(separators, closes), bytes),
                                     _mm_or_si128(_mm_and_si128(separators, _mm_set1_epi8(' ')),
                                                  _mm_and_si128(closes, _mm_set1_epi8('\r'))));
  const __m128i second = _mm_and_si128(closes, _mm_set1_epi8('\n'));
  const __m128i kept = _mm_cmpeq_epi8(blanks, _mm_setzero_si128());
  const auto lowKept = static_cast<unsigned>(_mm_movemask_epi8(_mm_unpacklo_epi8(kept, closes)));
  const auto highKept = static_cast<unsigned>(_mm_movemask_epi8(_mm_unpackhi_epi8(kept, closes)));
  const __m128i low = _mm_unpacklo_epi8(first, second);
  const __m128i high = _mm_unpackhi_epi8(first, second);
  commands +=
      static_cast<std::uint32_t>(std::popcount(static_cast<unsigned>(_mm_movemask_epi8(closes))));
  output = StorePairs(LowWord(low), lowKept & 0xFF, output);
  output = StorePairs(HighWord(low), lowKept >> 8, output);
  output = StorePairs(LowWord(high), highKept & 0xFF, output);
  return StorePairs(HighWord(high), highKept >> 8, output);
}

}  // namespace

bool CanMapWithSse2() {
  return true;  // every x86-64 processor has SSE2
}

// SSE2 has no byte shuffle to pack what is kept, so the vector work
// classifies, maps and pairs 16 bytes at once, and the packing runs on
// 64-bit words, 4 pairs at a time.
MappedBlock MapScriptBytesSse2(const unsigned char* input, std::size_t size,
                               unsigned char* output) {
  unsigned char* out = output;
  std::uint32_t commands = 0;
  std::size_t i = 0;
  for (; i + kStep <= size; i += kStep) out = MapStep(input + i, out, commands);
  MappedBlock result = MapScriptBytesPlain(input + i, size - i, out);
  result.written += static_cast<std::size_t>(out - output);
  result.commands += commands;
  return result;
}

}  // namespace zelva::scripts

#else

namespace zelva::scripts {

bool CanMapWithSse2() {
  return false;
}

MappedBlock MapScriptBytesSse2(const unsigned char* input, std::size_t size,
                               unsigned char* output) {
  return MapScriptBytesPlain(input, size, output);
}

}  // namespace zelva::scripts

#endif
