#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "scripts/byte_source.h"

namespace zelva::scripts {

// Reads a byte source as text through its own fixed buffer: every CR byte is
// dropped, and a byte 26 ends the text for good. Each reader owns its
// source, so a reader of a file survives the file being truncated and
// rewritten under it (it then reads on in the new content).
class TextReader {
 public:
  static constexpr int kEnd = -1;
  static constexpr unsigned char kSentinel = '\n';
  static constexpr unsigned char kStopper = 0;

  // A read error of the source passes through as the source throws it.
  explicit TextReader(std::unique_ptr<ByteSource> source)
      : source_(std::move(source)),
        buffer_(kBufferSize + kPadding, kSentinel),
        unread_(buffer_.data()),
        unreadEnd_(buffer_.data()) {
    buffer_[1] = kStopper;
  }

  // The next byte without consuming it, or kEnd.
  int Peek() {
    while (unread_ == unreadEnd_) {
      if (!Refill()) return kEnd;
    }
    return *unread_;
  }

  // Consumes the byte that Peek returned; call only after Peek gave a byte.
  void Skip() { ++unread_; }

  // The buffered bytes not yet consumed, from Unread() to UnreadEnd(), for
  // readers that scan a block in place; the text may go on past the end.
  // *UnreadEnd() is always kSentinel, a whitespace byte, so that a scan for
  // whitespace or for a byte that is no digit stops there by itself; the byte
  // after it is always kStopper, which is neither, so that a scan over
  // whitespace stops by itself one byte later. 8 bytes from any unread byte
  // may be loaded at once.
  const unsigned char* Unread() const { return unread_; }
  const unsigned char* UnreadEnd() const { return unreadEnd_; }
  // Consumes the bytes before at, a pointer between Unread() and UnreadEnd().
  void SkipTo(const unsigned char* at) { unread_ = at; }

  // How many bytes have been consumed so far, counted after the text rules,
  // so that a reader of the command file can tell where each read began.
  std::uint64_t Consumed() const {
    return refilledBefore_ + static_cast<std::uint64_t>(unread_ - buffer_.data());
  }

  // Consumes bytes for as long as accept(byte) returns true; the byte it
  // refuses stays unread. Walks the buffer directly, which keeps the reader's
  // position in a register however accept stores what it is given.
  template <typename Accept>
  void ConsumeWhile(Accept accept) {
    while (Peek() != kEnd) {
      const unsigned char* at = unread_;
      const unsigned char* const end = unreadEnd_;
      while (at < end && accept(*at)) ++at;
      unread_ = at;
      if (at < end) return;
    }
  }

 private:
  static constexpr unsigned char kEndOfText = 26;
  // Small enough to stay in the caches beside the picture a replay draws.
  static constexpr std::size_t kBufferSize = 16 * 1024;
  static constexpr std::size_t kPadding = 8;  // the sentinel, the stopper and 6 more

  // Reads the next block and applies the text rules to it at once (CR bytes
  // removed, the block cut at a byte 26), so that Peek is a plain load. False
  // at the end of the text.
  bool Refill();

  std::unique_ptr<ByteSource> source_;
  std::vector<unsigned char> buffer_;  // on the heap: replays may nest deeply
  // Pointers rather than offsets: the readers that scan a block in place
  // then start and end with a single load or store.
  const unsigned char* unread_;
  const unsigned char* unreadEnd_;
  std::uint64_t refilledBefore_ = 0;  // bytes delivered by the earlier refills
  bool ended_ = false;
};

}  // namespace zelva::scripts
