/*
 * Refills the reader's buffer in place, cutting the text at its end byte before CR bytes are
 * dropped and the scan guards put back.
 */
#include "scripts/text_reader.h"

#include <cstring>

#include "scripts/carriage_returns.h"

namespace zelva::scripts {

bool TextReader::Refill() {
  if (ended_) return false;
  std::size_t size = source_->Read(buffer_.data(), kBufferSize);
  if (size == 0) {
    ended_ = true;
    return false;
  }
  if (const void* endOfText = std::memchr(buffer_.data(), kEndOfText, size)) {
    size = static_cast<std::size_t>(static_cast<const unsigned char*>(endOfText) - buffer_.data());
    ended_ = true;  // nothing from the byte 26 on is ever delivered
  }
  // unreadEnd_ still marks the previous block here, so its length must be added before the
  // pointers move.
  refilledBefore_ += static_cast<std::uint64_t>(unreadEnd_ - buffer_.data());
  const std::size_t kept = DropCarriageReturns(buffer_.data(), size);
  buffer_[kept] = kSentinel;
  buffer_[kept + 1] = kStopper;
  unread_ = buffer_.data();
  unreadEnd_ = buffer_.data() + kept;
  // True even when the block held only CR bytes, hence the loop in Peek.
  return true;
}

}  // namespace zelva::scripts
