/*
 * Lets a caller peek at coming text without taking it from the reader. Bytes fetched early wait in
 * ahead_, and Read hands them out before it asks the source for more, so their order is kept.
 */
#include "learner/read_ahead_source.h"

#include <algorithm>
#include <cstring>

namespace zelva::learner {
namespace {

constexpr unsigned char kEndOfText = 26;

}  // namespace

std::size_t ReadAheadSource::Read(unsigned char* buffer, std::size_t size) {
  std::size_t count = std::min(size, aheadSize_);
  std::copy_n(ahead_.begin(), count, buffer);
  // Moves the bytes not yet handed out to the front, where the next Read and peek start.
  std::copy(ahead_.begin() + static_cast<std::ptrdiff_t>(count),
            ahead_.begin() + static_cast<std::ptrdiff_t>(aheadSize_), ahead_.begin());
  aheadSize_ -= count;
  if (count < size && !sourceEnded_) {
    const std::size_t read = source_->Read(buffer + count, size - count);
    sourceEnded_ = read == 0;
    count += read;
  }
  textEnded_ = textEnded_ || std::memchr(buffer, kEndOfText, count) != nullptr;
  return count;
}

std::string_view ReadAheadSource::TextAfterBlock(std::size_t count) {
  count = std::min(count, kMostAhead);
  std::size_t kept = 0;
  for (std::size_t at = 0; kept < count && !textEnded_; ++at) {
    if (at == aheadSize_ && !ReadMoreAhead()) break;
    if (ahead_[at] == kEndOfText) break;
    // Carriage returns are skipped and not counted: "a\r\nb" with a count of 3 gives "a\nb".
    if (ahead_[at] != '\r') text_[kept++] = static_cast<char>(ahead_[at]);
  }
  return {text_.data(), kept};
}

bool ReadAheadSource::ReadMoreAhead() {
  // With a full buffer the source would be asked for zero bytes, and its answer of 0 would be
  // taken for its end.
  if (sourceEnded_ || aheadSize_ == kMostAhead) return false;
  const std::size_t read = source_->Read(ahead_.data() + aheadSize_, kMostAhead - aheadSize_);
  sourceEnded_ = read == 0;
  aheadSize_ += read;
  return read > 0;
}

}  // namespace zelva::learner
