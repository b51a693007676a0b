#include "scripts/streamed_commands.h"

#include <algorithm>
#include <string>
#include <vector>

#include "scripts/byte_sink.h"
#include "scripts/script_normaliser.h"

namespace zelva::scripts {
namespace {

// Script bytes normalised at a time: the command bytes of one block are at
// most twice as many.
constexpr std::size_t kScriptBlock = std::size_t{64} << 10;

class NoBytes final : public ByteSink {
 public:
  void Write(const unsigned char*, std::size_t) override {}
};

// Feeds the whole script to `normaliser` a block at a time.
void NormaliseAll(ByteSource& script, ScriptNormaliser& normaliser, ByteSink& out) {
  std::vector<unsigned char> block(kScriptBlock);
  for (std::size_t got; !normaliser.TextEnded() && (got = script.Read(block.data(), block.size())) > 0;) {
    normaliser.Feed(std::span<const unsigned char>(block.data(), got), out);
  }
}

// The command file's bytes, normalised from the script as they are read.
class NormalisedScript final : public ByteSource {
 public:
  explicit NormalisedScript(std::unique_ptr<ByteSource> script)
      : script_(std::move(script)), block_(kScriptBlock) {}

  std::size_t Read(unsigned char* buffer, std::size_t size) override {
    while (at_ == made_.size() && !ended_ && !normaliser_.TextEnded()) MakeMore();
    const std::size_t count = std::min(size, made_.size() - at_);
    std::copy_n(made_.data() + at_, count, buffer);
    at_ += count;
    return count;
  }

 private:
  void MakeMore() {
    made_.clear();
    at_ = 0;
    const std::size_t got = script_->Read(block_.data(), block_.size());
    ended_ = got == 0;
    StringByteSink sink(made_);
    normaliser_.Feed(std::span<const unsigned char>(block_.data(), got), sink);
  }

  std::unique_ptr<ByteSource> script_;
  std::vector<unsigned char> block_;
  bool ended_ = false;
  ScriptNormaliser normaliser_;
  std::string made_;
  std::size_t at_ = 0;
};

// The commands the normaliser counts in the script, read once from its start.
std::int32_t CountCommands(const RereadableScript& script) {
  ScriptNormaliser normaliser;
  NoBytes nowhere;
  NormaliseAll(*script.Open(), normaliser, nowhere);
  // The count wraps like every 32-bit counter of the program.
  return static_cast<std::int32_t>(normaliser.CommandCount());
}

}  // namespace

StreamedCommands::StreamedCommands(const RereadableScript& script)
    : script_(script), commandCount_(CountCommands(script)) {}

std::unique_ptr<ByteSource> StreamedCommands::Commands() const {
  return std::make_unique<NormalisedScript>(script_.Open());
}

ReplayCommands StreamedCommands::Open() const {
  return {Commands(), std::nullopt};
}

}  // namespace zelva::scripts
