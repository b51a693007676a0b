#include "scripts/script_normaliser.h"

#include <array>
#include <cstring>
#include <vector>

#include "common/exception.h"
#include "scripts/posix_file.h"

namespace zelva {
namespace {

constexpr unsigned char kCarriageReturn = 13;
constexpr unsigned char kEndOfText = 26;
constexpr std::size_t kReadBlock = 64 * 1024;

// What one script byte becomes on disk: up to two bytes and how many of them
// count. Looking this up for every byte keeps the hot loop free of branches.
struct ByteMapping {
  std::array<std::array<unsigned char, 2>, 256> bytes{};
  std::array<unsigned char, 256> length{};
};

constexpr ByteMapping MakeByteMapping() {
  ByteMapping mapping;
  for (unsigned value = 0; value < 256; ++value) {
    mapping.bytes[value] = {static_cast<unsigned char>(value), 0};
    mapping.length[value] = 1;
  }
  constexpr std::array<unsigned char, 4> kDropped = {' ', '\t', '\n', kCarriageReturn};
  for (unsigned char dropped : kDropped) mapping.length[dropped] = 0;
  mapping.bytes['('][0] = ' ';
  mapping.bytes[','][0] = ' ';
  // A command ends in LF, which the text rules write as CR LF.
  mapping.bytes[')'] = {kCarriageReturn, '\n'};
  mapping.length[')'] = 2;
  return mapping;
}

constexpr ByteMapping kByteMapping = MakeByteMapping();

// Maps input into output (room for two bytes per input byte); returns the
// number of bytes written and adds the commands ended to commands.
std::size_t MapBlock(const unsigned char* input, std::size_t size, unsigned char* output,
                     std::uint32_t& commands) {
  std::size_t written = 0;
  std::uint32_t ended = 0;
  for (std::size_t i = 0; i < size; ++i) {
    const unsigned char byte = input[i];
    std::memcpy(output + written, kByteMapping.bytes[byte].data(), 2);
    written += kByteMapping.length[byte];
    ended += byte == ')' ? 1u : 0u;
  }
  commands += ended;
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
    const std::size_t mapped = MapBlock(input.data(), size, output.data(), count);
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
