#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zelva::learner {

// The first bytes of a piece of text, kept by value so that reading a
// dispatch allocates nothing however long the piece is.
class ShortText {
 public:
  static constexpr std::size_t kCapacity = 40;

  void Append(unsigned char byte) {
    if (size_ < kCapacity) {
      bytes_[size_++] = static_cast<char>(byte);
    } else {
      cut_ = true;
    }
  }
  void Clear() {
    size_ = 0;
    cut_ = false;
  }
  std::string_view View() const { return {bytes_.data(), size_}; }
  bool Empty() const { return size_ == 0; }
  bool Cut() const { return cut_; }  // more bytes followed than were kept

 private:
  std::array<char, kCapacity> bytes_{};
  std::size_t size_ = 0;
  bool cut_ = false;
};

}  // namespace zelva::learner
