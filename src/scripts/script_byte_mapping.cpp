#include "scripts/script_byte_mapping.h"

#include <array>
#include <bit>
#include <cstring>

#include "scripts/script_byte_mapping_choice.h"

namespace zelva::scripts {
namespace {

constexpr unsigned char kCarriageReturn = 13;

// What one script byte becomes, packed as the two bytes it may write (bits 0
// to 15), how many of them count (bits 16 to 23) and whether it ends a
// command (bit 24). One table load per byte keeps the loop free of branches.
using ByteMapping = std::array<std::uint32_t, 256>;

constexpr std::uint32_t Mapped(unsigned first, unsigned second, unsigned length,
                               unsigned endsCommand = 0) {
  // Laid out so that storing the low 16 bits writes first, then second.
  const unsigned pair =
      std::endian::native == std::endian::little ? first | second << 8 : first << 8 | second;
  return pair | length << 16 | endsCommand << 24;
}

constexpr ByteMapping MakeByteMapping() {
  ByteMapping mapping{};
  for (unsigned value = 0; value < 256; ++value) mapping[value] = Mapped(value, 0, 1);
  constexpr std::array<unsigned char, 4> kDropped = {' ', '\t', '\n', kCarriageReturn};
  for (unsigned char dropped : kDropped) mapping[dropped] = Mapped(0, 0, 0);
  mapping['('] = Mapped(' ', 0, 1);
  mapping[','] = Mapped(' ', 0, 1);
  // A command ends in LF, which the text rules write as CR LF.
  mapping[')'] = Mapped(kCarriageReturn, '\n', 2, 1);
  return mapping;
}

constexpr ByteMapping kByteMapping = MakeByteMapping();

}  // namespace

MappedBlock MapScriptBytesPlain(const unsigned char* input, std::size_t size,
                                unsigned char* output) {
  MappedBlock result;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint32_t mapped = kByteMapping[input[i]];
    const auto pair = static_cast<std::uint16_t>(mapped);
    std::memcpy(output + result.written, &pair, sizeof pair);
    result.written += mapped >> 16 & 0xFF;
    result.commands += mapped >> 24;
  }
  return result;
}

MappedBlock MapScriptBytes(const unsigned char* input, std::size_t size, unsigned char* output) {
  return MapScriptBytesWith(ActiveScriptMapper(), input, size, output);
}

}  // namespace zelva::scripts
