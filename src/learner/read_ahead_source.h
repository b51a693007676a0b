#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <string_view>

#include "scripts/byte_source.h"

namespace zelva::learner {

// A command file read a block at a time by a TextReader, which can also
// show the text that follows the block last read: a number may stop at a
// character whose first bytes end the reader's block while the rest of it
// is still unread. The bytes read for that are handed on with the next block.
class ReadAheadSource final : public scripts::ByteSource {
 public:
  static constexpr std::size_t kMostAhead = 16;

  explicit ReadAheadSource(std::unique_ptr<scripts::ByteSource> source)
      : source_(std::move(source)) {}

  std::size_t Read(unsigned char* buffer, std::size_t size) override;

  // Up to `count` (at most kMostAhead) bytes of text after the last block,
  // under the reader's text rules (CR bytes dropped, nothing from a byte 26
  // on): fewer where the text ends. Throws what the source throws.
  std::string_view TextAfterBlock(std::size_t count);

 private:
  bool ReadMoreAhead();

  std::unique_ptr<scripts::ByteSource> source_;
  std::array<unsigned char, kMostAhead> ahead_{};  // read from the source, not yet handed on
  std::size_t aheadSize_ = 0;
  std::array<char, kMostAhead> text_{};
  bool sourceEnded_ = false;
  bool textEnded_ = false;  // a byte 26 was handed on
};

}  // namespace zelva::learner
