#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace zelva::scripts {

// How to pack the bytes of a 64-bit word (lane 0 the lowest byte) that an 8-bit mask keeps to the
// front of the word without a byte shuffle: clear the others, then move each
// kept byte toward the front by 1, 2 and 4 places in turn, as the bits of its
// distance say. Moving the shortest steps first never lets two kept bytes
// meet, so each stage is a plain shift of the bytes that move.
struct WordPacking {
  std::uint64_t kept = 0;
  std::uint64_t moves[3] = {};
  std::uint64_t count = 0;
};

constexpr std::uint64_t ByteMask(unsigned lane) {
  return std::uint64_t{0xFF} << (8 * lane);
}

constexpr WordPacking PackingOf(unsigned mask) {
  WordPacking packing;
  unsigned distance[8] = {};  // how far the kept byte now at each lane still moves
  for (unsigned lane = 0; lane < 8; ++lane) {
    if ((mask >> lane & 1) == 0) continue;
    packing.kept |= ByteMask(lane);
    distance[lane] = lane - static_cast<unsigned>(packing.count++);
  }
  for (unsigned stage = 0; stage < 3; ++stage) {
    const unsigned step = 1u << stage;
    unsigned moved[8] = {};
    for (unsigned lane = 0; lane < 8; ++lane) {
      if ((packing.kept & ByteMask(lane)) == 0 && distance[lane] == 0) continue;
      if ((distance[lane] & step) == 0) {
        moved[lane] = distance[lane];
      } else {
        packing.moves[stage] |= ByteMask(lane);
        moved[lane - step] = distance[lane] - step;
      }
    }
    for (unsigned lane = 0; lane < 8; ++lane) distance[lane] = moved[lane];
  }
  return packing;
}

inline constexpr std::array<WordPacking, 256> kWordPackings = [] {
  std::array<WordPacking, 256> packings{};
  for (unsigned mask = 0; mask < 256; ++mask) packings[mask] = PackingOf(mask);
  return packings;
}();

// Packs the kept bytes of word to its front; returns how many there are.
inline std::size_t PackWord(std::uint64_t& word, unsigned mask) {
  const WordPacking& packing = kWordPackings[mask];
  word &= packing.kept;
  for (unsigned stage = 0; stage < 3; ++stage) {
    const std::uint64_t moving = word & packing.moves[stage];
    word = (word ^ moving) | moving >> (8u << stage);
  }
  return static_cast<std::size_t>(packing.count);
}

// For every 8-bit mask, the byte shuffle that packs the bytes the mask keeps
// to the front of 8 bytes, in their order; 0x80 clears the rest. For the
// processors with a byte shuffle (SSSE3 pshufb).
inline constexpr std::array<std::uint64_t, 256> kPackKeptShuffles = [] {
  std::array<std::uint64_t, 256> shuffles{};
  for (unsigned mask = 0; mask < 256; ++mask) {
    std::uint64_t shuffle = 0x8080808080808080u;
    unsigned at = 0;
    for (unsigned lane = 0; lane < 8; ++lane) {
      if ((mask >> lane & 1) == 0) continue;
      shuffle &= ~(std::uint64_t{0xFF} << (8 * at));
      shuffle |= std::uint64_t{lane} << (8 * at++);
    }
    shuffles[mask] = shuffle;
  }
  return shuffles;
}();

// One bit per byte of word (bit k for lane k): set where the byte is not
// value. The sum cannot carry from one byte into the next, so no byte
// is taken for another.
inline unsigned BytesOtherThan(std::uint64_t word, unsigned char value) {
  constexpr std::uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Fu;
  constexpr std::uint64_t kEveryByte = 0x0101010101010101u;
  const std::uint64_t differ = word ^ (kEveryByte * value);
  const std::uint64_t nonzero = (((differ & kLow7) + kLow7) | differ) & ~kLow7;
  // Gathers the top bit of every byte into the top byte, lane k into bit k.
  return static_cast<unsigned>(((nonzero >> 7) * 0x0102040810204080u) >> 56);
}

}  // namespace zelva::scripts
