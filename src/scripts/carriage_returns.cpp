#include "scripts/carriage_returns.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "scripts/byte_packing.h"

namespace zelva::scripts {
namespace {

constexpr unsigned char kCarriageReturn = 13;

std::size_t DropBytewise(unsigned char* bytes, std::size_t from, std::size_t size,
                         std::size_t kept) {
  for (std::size_t i = from; i < size; ++i) {
    bytes[kept] = bytes[i];
    kept += bytes[i] != kCarriageReturn ? 1 : 0;
  }
  return kept;
}

// Every store lands at or before the bytes just loaded and ends before the
// next load starts (kept <= i), so the packing can run in place. Neither
// dropper branches on the bytes, which every line of a command file would
// make unpredictable.
std::size_t DropByWords(unsigned char* bytes, std::size_t size) {
  if constexpr (std::endian::native != std::endian::little) return DropBytewise(bytes, 0, size, 0);
  std::size_t kept = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, sizeof word);
    const std::size_t count = PackWord(word, BytesOtherThan(word, kCarriageReturn));
    std::memcpy(bytes + kept, &word, sizeof word);
    kept += count;
  }
  return DropBytewise(bytes, i, size, kept);
}

}  // namespace
}  // namespace zelva::scripts

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>

namespace zelva::scripts {
namespace {

__attribute__((target("ssse3"))) std::size_t DropByShuffles(unsigned char* bytes,
                                                            std::size_t size) {
  const __m128i carriageReturns = _mm_set1_epi8(static_cast<char>(kCarriageReturn));
  // pshufb picks within the 16 bytes, so the upper half picks from bytes 8 to 15.
  const __m128i upperHalf = _mm_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 8, 8, 8, 8, 8, 8, 8, 8);
  std::size_t kept = 0;
  std::size_t i = 0;
  for (; i + 16 <= size; i += 16) {
    const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
    const auto others =
        static_cast<unsigned>(~_mm_movemask_epi8(_mm_cmpeq_epi8(block, carriageReturns)) & 0xFFFF);
    const unsigned low = others & 0xFF;
    const unsigned high = others >> 8;
    const __m128i shuffle =
        _mm_add_epi8(_mm_set_epi64x(static_cast<long long>(kPackKeptShuffles[high]),
                                    static_cast<long long>(kPackKeptShuffles[low])),
                     upperHalf);
    const __m128i packed = _mm_shuffle_epi8(block, shuffle);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + kept), packed);
    kept += static_cast<std::size_t>(kWordPackings[low].count);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(bytes + kept), _mm_unpackhi_epi64(packed, packed));
    kept += static_cast<std::size_t>(kWordPackings[high].count);
  }
  return DropBytewise(bytes, i, size, kept);
}

// One compare and one compress a step; the store of all 64 bytes lands at or
// before the bytes just loaded, as in the shuffles, and what it writes past
// the kept ones is overwritten by the next step or lies beyond the size kept.
__attribute__((target("avx512f,avx512bw,avx512vbmi2,popcnt"))) std::size_t DropByCompress(
    unsigned char* bytes, std::size_t size) {
  const __m512i carriageReturns = _mm512_set1_epi8(static_cast<char>(kCarriageReturn));
  std::size_t kept = 0;
  std::size_t i = 0;
  for (; i + 64 <= size; i += 64) {
    const __m512i block = _mm512_loadu_si512(bytes + i);
    const __mmask64 others = _mm512_cmpneq_epi8_mask(block, carriageReturns);
    _mm512_storeu_si512(bytes + kept, _mm512_maskz_compress_epi8(others, block));
    kept += static_cast<std::size_t>(_mm_popcnt_u64(others));
  }
  return DropBytewise(bytes, i, size, kept);
}

const bool kHasShuffle = [] {
  __builtin_cpu_init();  // may run before the library's own initialisation
  return __builtin_cpu_supports("ssse3") != 0;
}();

const bool kHasCompress = [] {
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512bw") != 0 && __builtin_cpu_supports("avx512vbmi2") != 0;
}();

}  // namespace
}  // namespace zelva::scripts

#else

namespace zelva::scripts {
namespace {

std::size_t DropByShuffles(unsigned char* bytes, std::size_t size) {
  return DropByWords(bytes, size);
}

std::size_t DropByCompress(unsigned char* bytes, std::size_t size) {
  return DropByWords(bytes, size);
}

const bool kHasShuffle = false;
const bool kHasCompress = false;

}  // namespace
}  // namespace zelva::scripts

#endif

namespace zelva::scripts {

bool CanDropCarriageReturnsWith(CarriageReturnDropper dropper) {
  switch (dropper) {
    case CarriageReturnDropper::kCompress:
      return kHasCompress;
    case CarriageReturnDropper::kShuffle:
      return kHasShuffle;
    case CarriageReturnDropper::kWord:
      return true;
  }
  return false;
}

std::size_t DropCarriageReturnsWith(CarriageReturnDropper dropper, unsigned char* bytes,
                                    std::size_t size) {
  switch (dropper) {
    case CarriageReturnDropper::kCompress:
      return DropByCompress(bytes, size);
    case CarriageReturnDropper::kShuffle:
      return DropByShuffles(bytes, size);
    case CarriageReturnDropper::kWord:
      break;
  }
  return DropByWords(bytes, size);
}

std::size_t DropCarriageReturns(unsigned char* bytes, std::size_t size) {
  if (kHasCompress) return DropByCompress(bytes, size);
  return kHasShuffle ? DropByShuffles(bytes, size) : DropByWords(bytes, size);
}

}  // namespace zelva::scripts
