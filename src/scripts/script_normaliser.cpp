#include "scripts/script_normaliser.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <vector>

#include "common/exception.h"
#include "scripts/posix_file.h"

namespace zelva {
namespace {

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kEndOfText = 26;
constexpr std::size_t kReadBlock = 1024 * 1024;

// What one script byte becomes on disk, packed as the two bytes it may write
// (low 16 bits) and how many of them count (bits 16 and up). One table load
// per byte keeps the hot loop short and free of branches.
using ByteMapping = std::array<std::uint32_t, 256>;

constexpr std::uint32_t Mapped(unsigned first, unsigned second, unsigned length) {
  // Laid out so that storing the low 16 bits writes first, then second.
  const unsigned pair =
      std::endian::native == std::endian::little ? first | second << 8 : first << 8 | second;
  return pair | length << 16;
}

constexpr ByteMapping MakeByteMapping() {
  ByteMapping mapping{};
  for (unsigned value = 0; value < 256; ++value) mapping[value] = Mapped(value, 0, 1);
  constexpr std::array<unsigned char, 4> kDropped = {' ', '\t', '\n', kCarriageReturn};
  for (unsigned char dropped : kDropped) mapping[dropped] = Mapped(0, 0, 0);
  mapping['('] = Mapped(' ', 0, 1);
  mapping[','] = Mapped(' ', 0, 1);
  // A command ends in LF, which the text rules write as CR LF.
  mapping[')'] = Mapped(kCarriageReturn, '\n', 2);
  return mapping;
}

constexpr ByteMapping kByteMapping = MakeByteMapping();

// Maps input into output (room for two bytes per input byte) and returns the
// number of bytes written.
std::size_t MapBlock(const unsigned char* input, std::size_t size, unsigned char* output) {
  std::size_t written = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint32_t mapped = kByteMapping[input[i]];
    const auto pair = static_cast<std::uint16_t>(mapped);
    std::memcpy(output + written, &pair, sizeof pair);
    written += mapped >> 16;
  }
  return written;
}

[[noreturn]] void FailWith(std::int32_t& commandCount, const std::string& message) {
  // The command file is incomplete: no replay may trust any of it.
  commandCount = 0;
  throw Exception(message);
}

}  // namespace

void NormaliseScript(const std::string& scriptPath, std::int32_t& commandCount,
                     const std::string& commandFile) {
  detail::UniqueFd script = detail::OpenForReading(scriptPath);
  if (!script.IsOpen()) throw Exception("Cannot open file " + scriptPath);
  detail::UniqueFd commands = detail::CreateOrTruncate(commandFile);
  if (!commands.IsOpen()) FailWith(commandCount, "Cannot create file " + commandFile);

  std::vector<unsigned char> input(kReadBlock);
  std::vector<unsigned char> output(2 * kReadBlock);
  std::uint32_t count = 0;
  bool textEnded = false;
  while (!textEnded) {
    const long got = detail::ReadSome(script.Get(), input.data(), input.size());
    if (got < 0) FailWith(commandCount, "Cannot read file " + scriptPath);
    if (got == 0) break;
    std::size_t size = static_cast<std::size_t>(got);
    // A Ctrl-Z ends the text: nothing from it on is data.
    if (const void* end = std::memchr(input.data(), kEndOfText, size)) {
      size = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - input.data());
      textEnded = true;
    }
    const std::size_t mapped = MapBlock(input.data(), size, output.data());
    count += static_cast<std::uint32_t>(std::count(input.data(), input.data() + size, ')'));
    if (!detail::WriteAll(commands.Get(), output.data(), mapped)) {
      FailWith(commandCount, "Stream write error");
    }
  }
  script.Close();
  if (!commands.Close()) FailWith(commandCount, "Stream write error");
  // The count wraps like every 32-bit counter of the program.
  commandCount = static_cast<std::int32_t>(count);
}

}  // namespace zelva
