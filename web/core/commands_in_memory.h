#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "scripts/script_session.h"

namespace zelva::web {

// The most script bytes whose command file a call keeps in memory; the
// command file holds at most twice as many. A larger script is normalised
// again for every replay, as it is read, so that its size costs nothing.
inline constexpr std::size_t kMostScriptBytesInMemory = std::size_t{16} << 20;

// A script's command file made once from the script's bytes in memory, its
// commands counted as it is made: every replay reads it as it is, where
// normalising as the replay reads makes the file again for each replay and
// once more to count the commands first.
class CommandsInMemory final : public scripts::CommandSource {
 public:
  explicit CommandsInMemory(std::span<const std::uint8_t> script);

  scripts::ReplayCommands Open() const override;
  std::int32_t CommandCount() const { return commandCount_; }

 private:
  std::unique_ptr<unsigned char[]> commands_;
  std::size_t size_ = 0;
  std::int32_t commandCount_ = 0;
};

}  // namespace zelva::web
