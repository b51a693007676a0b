#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/exception.h"
#include "image/image.h"

namespace zelva::image {

// Why bytes are no picture of a codec's format: the cause alone ("not a BMP
// file"), for the caller to put after the name of what it read.
class ImageError : public common::Exception {
 public:
  using common::Exception::Exception;
};

// Why a palette picture is refused: a pixel's colour number is at or past
// the palette's `colours`.
ImageError PixelPastPalette(std::size_t colours);

// A pixel word 0xAARRGGBB laid over a white background, made opaque.
std::uint32_t OverWhite(std::uint32_t pixel);

// Called by a decoder with a picture's width and height, read from its
// header before any pixel; throws to refuse the picture.
using ImageSizeCheck = std::function<void(int width, int height)>;

// The bytes of an encoded picture, wherever they are kept. A decoder asks
// for the pieces it needs, so that a file is read no further than its
// header promises.
class EncodedBytes {
 public:
  virtual ~EncodedBytes() = default;
  virtual std::uint64_t Size() const = 0;
  // Exactly `count` bytes from `offset` on; throws ImageError when the bytes
  // end before.
  virtual std::vector<std::uint8_t> Read(std::uint64_t offset, std::size_t count) const = 0;
};

// Encoded bytes held in memory (not copied: they must outlive this).
class MemoryBytes final : public EncodedBytes {
 public:
  explicit MemoryBytes(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  std::uint64_t Size() const override { return bytes_.size(); }
  std::vector<std::uint8_t> Read(std::uint64_t offset, std::size_t count) const override;

 private:
  std::span<const std::uint8_t> bytes_;
};

// Every format has one encoder and one decoder of these shapes (the encoders
// and decoders are in <format>_codec.h); encoders throw zelva::Exception,
// decoders ImageError or what the size check throws.
using ImageEncoder = std::vector<std::uint8_t> (*)(const Image& image);
using ImageDecoder = Image (*)(const EncodedBytes& bytes, const ImageSizeCheck& checkSize);

}  // namespace zelva::image
