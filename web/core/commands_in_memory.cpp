#include "commands_in_memory.h"

#include <cstring>
#include <optional>

#include "scripts/byte_sink.h"
#include "scripts/byte_source.h"
#include "scripts/script_normaliser.h"

namespace zelva::web {
namespace {

// Appends to a buffer known to be large enough.
class BufferSink final : public scripts::ByteSink {
 public:
  BufferSink(unsigned char* buffer, std::size_t& size) : buffer_(buffer), size_(size) {}

  void Write(const unsigned char* bytes, std::size_t size) override {
    if (size > 0) std::memcpy(buffer_ + size_, bytes, size);
    size_ += size;
  }

 private:
  unsigned char* buffer_;
  std::size_t& size_;
};

}  // namespace

// Every script byte becomes at most two command bytes. The buffer is left
// uninitialised, so that only the pages the command file fills are touched,
// and nothing is copied as the file grows.
CommandsInMemory::CommandsInMemory(std::span<const std::uint8_t> script)
    : commands_(new unsigned char[2 * script.size()]) {
  scripts::ScriptNormaliser normaliser;
  BufferSink sink(commands_.get(), size_);
  normaliser.Feed(script, sink);
  // The count wraps like every 32-bit counter of the program.
  commandCount_ = static_cast<std::int32_t>(normaliser.CommandCount());
}

scripts::ReplayCommands CommandsInMemory::Open() const {
  return {std::make_unique<scripts::MemoryByteSource>(
              std::span<const unsigned char>(commands_.get(), size_)),
          std::nullopt};
}

}  // namespace zelva::web
