#include <bit>

#include "scripts/script_byte_mapping_wide.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace zelva::scripts {

bool CanMapWithAvx512() {
  static const bool supported = __builtin_cpu_supports("avx512bw") &&
                                __builtin_cpu_supports("avx512vbmi") &&
                                __builtin_cpu_supports("avx512vbmi2");
  return supported;
}

// 32 script bytes a step. Each byte is first doubled into a pair, so that a
// ")" has room for its CR LF; a mask then keeps the first byte of every pair
// that is not a blank and both bytes of a ")", and one compress packs what is
// kept to the front of the register.
__attribute__((target("avx512f,avx512bw,avx512vbmi,avx512vbmi2,popcnt"))) MappedBlock
MapScriptBytesAvx512(const unsigned char* input, std::size_t size, unsigned char* output) {
  constexpr std::size_t kStep = 32;
  constexpr __mmask64 kFirstOfPair = 0x5555555555555555;
  constexpr __mmask64 kLowHalf = 0xFFFFFFFF;
  constexpr __mmask64 kAll = ~__mmask64{0};
  alignas(64) static constexpr unsigned char kPairSource[64] = {
      0,  0,  1,  1,  2,  2,  3,  3,  4,  4,  5,  5,  6,  6,  7,  7,  8,  8,  9,  9,  10, 10,
      11, 11, 12, 12, 13, 13, 14, 14, 15, 15, 16, 16, 17, 17, 18, 18, 19, 19, 20, 20, 21, 21,
      22, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27, 27, 28, 28, 29, 29, 30, 30, 31, 31};
  const __m512i pairSource = _mm512_load_si512(kPairSource);
  const __m512i spaces = _mm512_set1_epi8(' ');
  const __m512i crLf = _mm512_set1_epi16(0x0A0D);  // CR in the first byte of each pair
  MappedBlock result;
  std::size_t i = 0;
  for (; i + kStep <= size; i += kStep) {
    // The masked forms zero what they leave out, so no lane is ever undefined.
    const __m512i bytes = _mm512_maskz_loadu_epi8(kLowHalf, input + i);
    const __m512i pairs = _mm512_maskz_permutexvar_epi8(kAll, pairSource, bytes);
    const __mmask64 blanks = _mm512_cmpeq_epi8_mask(pairs, spaces) |
                             _mm512_cmpeq_epi8_mask(pairs, _mm512_set1_epi8('\t')) |
                             _mm512_cmpeq_epi8_mask(pairs, _mm512_set1_epi8('\n')) |
                             _mm512_cmpeq_epi8_mask(pairs, _mm512_set1_epi8('\r'));
    const __mmask64 separators = _mm512_cmpeq_epi8_mask(pairs, _mm512_set1_epi8('(')) |
                                 _mm512_cmpeq_epi8_mask(pairs, _mm512_set1_epi8(','));
    const __mmask64 closes = _mm512_cmpeq_epi8_mask(pairs, _mm512_set1_epi8(')'));
    __m512i mapped = _mm512_mask_mov_epi8(pairs, separators, spaces);
    mapped = _mm512_mask_mov_epi8(mapped, closes, crLf);
    const __mmask64 kept = (kFirstOfPair & ~blanks) | closes;
    _mm512_storeu_si512(output + result.written, _mm512_maskz_compress_epi8(kept, mapped));
    result.written += static_cast<std::size_t>(std::popcount(kept));
    result.commands += static_cast<std::uint32_t>(std::popcount(closes & kFirstOfPair));
  }
  const MappedBlock tail = MapScriptBytesPlain(input + i, size - i, output + result.written);
  result.written += tail.written;
  result.commands += tail.commands;
  return result;
}

}  // namespace zelva::scripts

#else

namespace zelva::scripts {

bool CanMapWithAvx512() {
  return false;
}

MappedBlock MapScriptBytesAvx512(const unsigned char* input, std::size_t size,
                                 unsigned char* output) {
  return MapScriptBytesPlain(input, size, output);
}

}  // namespace zelva::scripts

#endif
