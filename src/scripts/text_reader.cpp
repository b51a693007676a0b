#include "scripts/text_reader.h"

#include <cstring>

#include "common/exception.h"

namespace zelva::detail {
namespace {

// Removes every CR byte in place and returns the new size. Each byte is
// stored and the position moves on only past a kept one: no branch on the
// bytes, which every line of a command file makes unpredictable.
std::size_t DropCarriageReturns(unsigned char* bytes, std::size_t size) {
  constexpr unsigned char kCarriageReturn = 13;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < size; ++i) {
    bytes[kept] = bytes[i];
    kept += bytes[i] != kCarriageReturn ? 1 : 0;
  }
  return kept;
}

}  // namespace

bool TextReader::Refill() {
  if (ended_) return false;
  const long got = ReadSome(file_.Get(), buffer_.data(), buffer_.size());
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
  refilledBefore_ += filled_;
  position_ = 0;
  filled_ = DropCarriageReturns(buffer_.data(), size);
  return true;
}

}  // namespace zelva::detail
