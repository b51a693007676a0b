#include "image/bmp_rle.h"

#include <cstddef>

namespace zelva::image {

namespace {

// Walks the compressed data, writing palette numbers where the codes say.
class RleExpansion {
 public:
  RleExpansion(const std::vector<std::uint8_t>& data, const BmpLayout& layout)
      : data_(data),
        width_(static_cast<std::size_t>(layout.width)),
        height_(static_cast<std::size_t>(layout.height)),
        fourBits_(layout.storage == BmpStorage::kRle4),
        numbers_(width_ * height_, 0) {}

  std::vector<std::uint8_t> Run() {
    while (true) {
      if (at_ + 2 > data_.size()) return Ended();
      const std::uint8_t count = data_[at_++];
      const std::uint8_t code = data_[at_++];
      if (count != 0) {
        Repeat(count, code);
      } else if (code == 0) {  // end of row
        x_ = 0;
        ++y_;
      } else if (code == 1) {  // end of picture
        return std::move(numbers_);
      } else if (code == 2) {
        Jump();
      } else {
        Literal(code);
      }
    }
  }

 private:
  // Data that end without the end-of-picture code are whole when every row
  // came before.
  std::vector<std::uint8_t> Ended() {
    if (y_ < height_ && !(y_ + 1 == height_ && x_ == width_)) {
      throw ImageError("the file ends before its pixels do");
    }
    return std::move(numbers_);
  }

  void Repeat(std::size_t count, std::uint8_t code) {
    for (std::size_t i = 0; i < count; ++i) {
      Put(fourBits_ ? (i % 2 == 0 ? code >> 4 : code & 0x0F) : code);
    }
  }

  void Literal(std::size_t count) {
    const std::size_t bytes = fourBits_ ? (count + 1) / 2 : count;
    const std::size_t padded = (bytes + 1) / 2 * 2;  // literals keep 16-bit alignment
    if (at_ + padded > data_.size()) throw ImageError("the file ends before its pixels do");
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint8_t byte = data_[at_ + (fourBits_ ? i / 2 : i)];
      Put(fourBits_ ? (i % 2 == 0 ? byte >> 4 : byte & 0x0F) : byte);
    }
    at_ += padded;
  }

  void Jump() {
    if (at_ + 2 > data_.size()) throw ImageError("the file ends before its pixels do");
    x_ += data_[at_++];
    y_ += data_[at_++];
  }

  // Encoders run a row's last code on over its padding (ImageMagick does):
  // what lies past the picture's edge is dropped.
  void Put(unsigned number) {
    if (x_ < width_ && y_ < height_) numbers_[y_ * width_ + x_] = static_cast<std::uint8_t>(number);
    ++x_;
  }

  const std::vector<std::uint8_t>& data_;
  std::size_t width_;
  std::size_t height_;
  bool fourBits_;
  std::vector<std::uint8_t> numbers_;
  std::size_t at_ = 0;
  std::size_t x_ = 0;
  std::size_t y_ = 0;
};

}  // namespace

std::vector<std::uint8_t> ExpandBmpRle(const std::vector<std::uint8_t>& data,
                                       const BmpLayout& layout) {
  return RleExpansion(data, layout).Run();
}

}  // namespace zelva::image
