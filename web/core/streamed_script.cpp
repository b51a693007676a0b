#include "streamed_script.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "canvas/counting_canvas.h"
#include "scripts/byte_sink.h"
#include "scripts/replay_engine.h"
#include "scripts/script_normaliser.h"

namespace zelva::web {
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

StreamedScript::StreamedScript(const RereadableScript& script)
    : script_(script), commandCount_(CountCommands(script)) {}

std::unique_ptr<ByteSource> StreamedScript::Commands() const {
  return std::make_unique<NormalisedScript>(script_.Open());
}

std::int32_t StreamedScript::Replay(std::int32_t limit, bool mark, TurtleCanvas& canvas,
                                  const std::function<void()>& afterMove) const {
  std::int32_t movesDone = 0;
  const ReplayHooks hooks{[limit] { return limit; },
                          [&] {
                            ++movesDone;
                            if (afterMove) afterMove();
                          }};
  zelva::Replay(mark, canvas, commandCount_, hooks, {Commands(), std::nullopt});
  return movesDone;
}

// Marking without a limit marks the script's own last forward move.
std::int32_t StreamedScript::LimitFor(const DrawRequest& request) const {
  if (!request.mark || request.limitGiven) return request.limit;
  CountingCanvas counter;
  const std::int32_t moves = Replay(request.limit, false, counter, {});
  return moves > 0 ? moves : request.limit;
}

std::int32_t StreamedScript::ReplayAsAsked(const DrawRequest& request, TurtleCanvas& canvas,
                                         const std::function<void()>& afterMove) const {
  return Replay(LimitFor(request), request.mark, canvas, afterMove);
}

}  // namespace zelva::web
