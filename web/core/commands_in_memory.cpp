#include "commands_in_memory.h"

#include <memory>
#include <optional>
#include <string_view>

#include "scripts/byte_sink.h"
#include "scripts/byte_source.h"
#include "scripts/script_normaliser.h"

namespace zelva::web {

CommandsInMemory::CommandsInMemory(std::span<const std::uint8_t> script) {
  // Blanks dropped and ")" made CR LF: most scripts' command files are about
  // as long as the scripts, so this leaves at most one copy as the file grows.
  commands_.reserve(script.size());
  scripts::ScriptNormaliser normaliser;
  scripts::StringByteSink sink(commands_);
  normaliser.Feed(script, sink);
  // The count wraps like every 32-bit counter of the program.
  commandCount_ = static_cast<std::int32_t>(normaliser.CommandCount());
}

scripts::ReplayCommands CommandsInMemory::Open() const {
  return {std::make_unique<scripts::MemoryByteSource>(std::string_view(commands_)), std::nullopt};
}

}  // namespace zelva::web
