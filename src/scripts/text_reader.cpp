#include "scripts/text_reader.h"

#include <algorithm>

#include "common/exception.h"

namespace zelva::detail {

bool TextReader::Refill() {
  if (ended_) return false;
  const long got = ReadSome(file_.Get(), buffer_.data(), buffer_.size());
  if (got < 0) throw Exception("Cannot read file " + path_);
  if (got == 0) {
    ended_ = true;
    return false;
  }
  auto* const begin = buffer_.data();
  auto* end = begin + got;
  if (auto* const endOfText = std::find(begin, end, kEndOfText); endOfText != end) {
    end = endOfText;
    ended_ = true;  // nothing from the byte 26 on is ever delivered
  }
  position_ = 0;
  filled_ = static_cast<std::size_t>(std::remove(begin, end, kCarriageReturn) - begin);
  return true;
}

}  // namespace zelva::detail
