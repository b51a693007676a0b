#pragma once

#include <cstddef>
#include <cstdint>

namespace zelva::scripts {

// What a block of script text becomes in the command file: blanks dropped,
// "(" and "," turned into spaces, ")" into CR LF (the LF as text writes it),
// every other byte copied.
struct MappedBlock {
  std::size_t written = 0;     // bytes stored in the output
  std::uint32_t commands = 0;  // ")" bytes met, wrapping like every counter
};

// Room the output needs beyond twice the input: the wide mappers store whole
// vector registers and may write past the last byte that counts.
inline constexpr std::size_t kMappingSlack = 64;

// Maps the block with the mapper that ActiveScriptMapper() names. output must
// hold 2 * size + kMappingSlack bytes.
MappedBlock MapScriptBytes(const unsigned char* input, std::size_t size, unsigned char* output);

// The byte-at-a-time mapping that every faster mapper must match exactly.
MappedBlock MapScriptBytesPlain(const unsigned char* input, std::size_t size,
                                unsigned char* output);

}  // namespace zelva::scripts
