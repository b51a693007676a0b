#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "scripts/byte_source.h"

namespace zelva::scripts {

// A script that can be read from its start as often as needed: counting its
// commands, replaying them and walking its text each read it afresh, so that
// only a block at a time is held however large it is.
class RereadableScript {
 public:
  virtual ~RereadableScript() = default;
  virtual std::unique_ptr<ByteSource> Open() const = 0;
};

// A script whose bytes the caller keeps in memory while it is read.
class ScriptInMemory final : public RereadableScript {
 public:
  explicit ScriptInMemory(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::unique_ptr<ByteSource> Open() const override {
    return std::make_unique<MemoryByteSource>(bytes_);
  }

 private:
  std::span<const std::uint8_t> bytes_;
};

}  // namespace zelva::scripts
