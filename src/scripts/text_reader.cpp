#include "scripts/text_reader.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "common/exception.h"
#include "scripts/byte_packing.h"

namespace zelva::detail {
namespace {

constexpr unsigned char kCarriageReturn = 13;

std::size_t DropCarriageReturnsBytewise(unsigned char* bytes, std::size_t from, std::size_t size,
                                        std::size_t kept) {
  for (std::size_t i = from; i < size; ++i) {
    bytes[kept] = bytes[i];
    kept += bytes[i] != kCarriageReturn ? 1 : 0;
  }
  return kept;
}

// Removes every CR byte in place and returns the new size. Eight bytes at a
// time are packed in a register and stored whole, moving on past the kept
// ones: no branch on the bytes, which every line of a command file makes
// unpredictable. The stores never overtake the loads, as kept <= i.
std::size_t DropCarriageReturns(unsigned char* bytes, std::size_t size) {
  if constexpr (std::endian::native != std::endian::little) {
    return DropCarriageReturnsBytewise(bytes, 0, size, 0);
  }
  std::size_t kept = 0;
  std::size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, bytes + i, sizeof word);
    const std::size_t count = PackWord(word, BytesOtherThan(word, kCarriageReturn));
    std::memcpy(bytes + kept, &word, sizeof word);
    kept += count;
  }
  return DropCarriageReturnsBytewise(bytes, i, size, kept);
}

}  // namespace

bool TextReader::Refill() {
  if (ended_) return false;
  const long got = ReadSome(file_.Get(), buffer_.data(), kBufferSize);
  if (got < 0) throw Exception("Cannot read file " + path_);
  if (got == 0) {
    ended_ = true;
    return false;
  }
  auto size = static_cast<std::size_t>(got);
  if (const void* endOfText = std::memchr(buffer_.data(), kEndOfText, size)) {
    size = static_cast<std::size_t>(static_cast<const unsigned char*>(endOfText) - buffer_.data());
    ended_ = true;  // nothing from the byte 26 on is ever delivered
  }
  position_ = 0;
  filled_ = DropCarriageReturns(buffer_.data(), size);
  buffer_[filled_] = kSentinel;
  return true;
}

}  // namespace zelva::detail
