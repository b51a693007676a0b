#include "memory_script.h"

#include <algorithm>
#include <optional>
#include <string>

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

// The command file's bytes, normalised from the script as they are read.
class NormalisedScript final : public ByteSource {
 public:
  explicit NormalisedScript(std::span<const std::uint8_t> script) : rest_(script) {}

  std::size_t Read(unsigned char* buffer, std::size_t size) override {
    while (at_ == made_.size() && !rest_.empty() && !normaliser_.TextEnded()) MakeMore();
    const std::size_t count = std::min(size, made_.size() - at_);
    std::copy_n(made_.data() + at_, count, buffer);
    at_ += count;
    return count;
  }

 private:
  void MakeMore() {
    made_.clear();
    at_ = 0;
    const std::size_t take = std::min(kScriptBlock, rest_.size());
    StringByteSink sink(made_);
    normaliser_.Feed(rest_.first(take), sink);
    rest_ = rest_.subspan(take);
  }

  std::span<const std::uint8_t> rest_;
  ScriptNormaliser normaliser_;
  std::string made_;
  std::size_t at_ = 0;
};

}  // namespace

MemoryScript::MemoryScript(std::span<const std::uint8_t> script) : script_(script) {
  ScriptNormaliser normaliser;
  NoBytes nowhere;
  normaliser.Feed(script, nowhere);
  // The count wraps like every 32-bit counter of the program.
  commandCount_ = static_cast<std::int32_t>(normaliser.CommandCount());
}

std::unique_ptr<ByteSource> MemoryScript::Commands() const {
  return std::make_unique<NormalisedScript>(script_);
}

std::int32_t MemoryScript::Replay(std::int32_t limit, bool mark, TurtleCanvas& canvas,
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
std::int32_t MemoryScript::LimitFor(const DrawRequest& request) const {
  if (!request.mark || request.limitGiven) return request.limit;
  CountingCanvas counter;
  const std::int32_t moves = Replay(request.limit, false, counter, {});
  return moves > 0 ? moves : request.limit;
}

std::int32_t MemoryScript::ReplayAsAsked(const DrawRequest& request, TurtleCanvas& canvas,
                                         const std::function<void()>& afterMove) const {
  return Replay(LimitFor(request), request.mark, canvas, afterMove);
}

}  // namespace zelva::web
