#include "scripts/text_reader.h"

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
  position_ = 0;
  filled_ = static_cast<std::size_t>(got);
  return true;
}

}  // namespace zelva::detail
