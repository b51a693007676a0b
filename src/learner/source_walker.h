#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "scripts/byte_source.h"

namespace zelva::learner {

// A place in the script as editors count it: lines from 1, columns in bytes
// from 1.
struct SourcePosition {
  std::uint64_t line = 1;
  std::uint64_t column = 1;
};

// What each script byte delivers to a reader of the command file: the bytes
// the normaliser writes for it, less the CR bytes that reading as text drops.
struct DeliveredBytes {
  std::uint8_t count = 0;
  std::array<unsigned char, 2> bytes{};
  bool endsCommand = false;  // the normaliser counts it as a command
};

// Taken from the normaliser's own byte mapping, so that the walker can never
// disagree with it.
const std::array<DeliveredBytes, 256>& DeliveredByteTable();

// Walks the script once, front to back, in step with a reader of its command
// file: offset k of what that reader consumed is mapped back to the script
// byte that produced it. Offsets must be asked for in increasing order.
class SourceWalker {
 public:
  // The script is read from `script`, which must outlive the walker.
  explicit SourceWalker(scripts::ByteSource& script);

  // The position of the script byte that produced delivered byte `offset`,
  // or the end of the text when none did. Walks up to that byte.
  SourcePosition PositionOf(std::uint64_t offset) {
    Advance(offset, [](unsigned char, const DeliveredBytes&, const SourcePosition&) {});
    return position_;
  }

  // Walks up to the script byte that produced delivered byte `offset`,
  // showing every script byte passed on the way (blanks included) to
  // onByte(byte, what it delivered, where it stands).
  template <typename OnByte>
  void Advance(std::uint64_t offset, OnByte onByte) {
    const auto& table = *table_;
    for (;;) {
      if (at_ == filled_ && !Refill()) return;
      const unsigned char byte = buffer_[at_];
      const DeliveredBytes& out = table[byte];
      if (offset != kToEnd && delivered_ + out.count > offset) return;
      onByte(byte, out, position_);
      Step(byte, out);
    }
  }

  static constexpr std::uint64_t kToEnd = UINT64_MAX;

  SourcePosition Position() const { return position_; }
  // Bytes walked so far that the normaliser counts as commands.
  std::uint64_t CommandEnds() const { return commandEnds_; }
  // Whether the text ended at a byte 26 that is followed by more bytes.
  bool EndedEarlyByCtrlZ() const { return endedByCtrlZ_ && bytesAfterCtrlZ_; }

 private:
  static constexpr unsigned char kEndOfText = 26;

  bool Refill();
  std::size_t ReadScript(unsigned char* buffer, std::size_t size);
  void Step(unsigned char byte, const DeliveredBytes& out) {
    ++at_;
    delivered_ += out.count;
    commandEnds_ += out.endsCommand ? 1 : 0;
    if (byte == '\n') {
      ++position_.line;
      position_.column = 1;
    } else {
      ++position_.column;
    }
  }

  const std::array<DeliveredBytes, 256>* table_;
  scripts::ByteSource& script_;
  std::unique_ptr<unsigned char[]> buffer_;  // left unfilled: every byte is read before use
  std::size_t at_ = 0;
  std::size_t filled_ = 0;
  std::uint64_t delivered_ = 0;
  std::uint64_t commandEnds_ = 0;
  SourcePosition position_;
  bool ended_ = false;
  bool endedByCtrlZ_ = false;
  bool bytesAfterCtrlZ_ = false;
};

}  // namespace zelva::learner
