#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <span>
#include <string_view>

namespace zelva::scripts {

// Where the readers of a script or a command file take their bytes from: a
// file, a buffer in memory, whatever a front end has. A source is read once,
// front to back.
class ByteSource {
 public:
  virtual ~ByteSource() = default;

  // Copies up to `size` next bytes to `buffer`: how many it copied, 0 only
  // at the end. Throws zelva::Exception naming the source (and the cause,
  // where the source knows one) when the bytes cannot be read.
  virtual std::size_t Read(unsigned char* buffer, std::size_t size) = 0;
};

// The bytes of a buffer that the caller keeps alive while the source is read.
class MemoryByteSource final : public ByteSource {
 public:
  explicit MemoryByteSource(std::span<const unsigned char> bytes) : rest_(bytes) {}
  explicit MemoryByteSource(std::string_view text)
      : rest_(reinterpret_cast<const unsigned char*>(text.data()), text.size()) {}

  std::size_t Read(unsigned char* buffer, std::size_t size) override {
    const std::size_t count = std::min(size, rest_.size());
    if (count > 0) std::memcpy(buffer, rest_.data(), count);
    rest_ = rest_.subspan(count);
    return count;
  }

 private:
  std::span<const unsigned char> rest_;
};

}  // namespace zelva::scripts
