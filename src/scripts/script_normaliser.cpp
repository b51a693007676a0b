#include "scripts/script_normaliser.h"

#include <cstdint>
#include <cstring>
#include <memory>

#include "common/exception.h"
#include "scripts/posix_file.h"
#include "scripts/script_byte_mapping.h"

namespace zelva {
namespace {

constexpr unsigned char kEndOfText = 26;
constexpr std::size_t kReadBlock = 1024 * 1024;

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

  // Left uninitialised: every byte is written before it is read, and filling
  // 3 MB per call would cost more than normalising a small script.
  const auto input = std::make_unique_for_overwrite<unsigned char[]>(kReadBlock);
  const auto output =
      std::make_unique_for_overwrite<unsigned char[]>(2 * kReadBlock + detail::kMappingSlack);
  std::uint32_t count = 0;
  bool textEnded = false;
  while (!textEnded) {
    const long got = detail::ReadSome(script.Get(), input.get(), kReadBlock);
    if (got < 0) FailWith(commandCount, "Cannot read file " + scriptPath);
    if (got == 0) break;
    std::size_t size = static_cast<std::size_t>(got);
    // A Ctrl-Z ends the text: nothing from it on is data.
    if (const void* end = std::memchr(input.get(), kEndOfText, size)) {
      size = static_cast<std::size_t>(static_cast<const unsigned char*>(end) - input.get());
      textEnded = true;
    }
    const detail::MappedBlock mapped = detail::MapScriptBytes(input.get(), size, output.get());
    count += mapped.commands;
    if (!detail::WriteAll(commands.Get(), output.get(), mapped.written)) {
      FailWith(commandCount, "Stream write error");
    }
  }
  script.Close();
  if (!commands.Close()) FailWith(commandCount, "Stream write error");
  // The count wraps like every 32-bit counter of the program.
  commandCount = static_cast<std::int32_t>(count);
}

}  // namespace zelva
