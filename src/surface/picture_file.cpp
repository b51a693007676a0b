/*
 * Turns a picture's pixel words into the bytes of a BMP file in memory, appending the headers and
 * then the rows to one vector through a little-endian writer.
 */
#include "surface/picture_file.h"

namespace zelva {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint16_t kBitsPerPixel = 32;

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void U16(std::uint32_t value) { Bytes(value, 2); }
  void U32(std::uint32_t value) { Bytes(value, 4); }

 private:
  void Bytes(std::uint32_t value, int count) {
    // Low byte first whatever the processor's own byte order: 0x4D42 goes out as 0x42, 0x4D.
    for (int i = 0; i < count; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

void AppendHeaders(LittleEndianWriter& out, std::uint32_t width, std::uint32_t height,
                   std::uint32_t imageSize) {
  out.U16(0x4D42);  // "BM"
  // The whole file's size: a 2 by 1 picture has 8 bytes of pixels, so 14 + 40 + 8 = 62.
  out.U32(kFileHeaderSize + kInfoHeaderSize + imageSize);
  out.U16(0);
  out.U16(0);
  out.U32(kFileHeaderSize + kInfoHeaderSize);
  out.U32(kInfoHeaderSize);
  out.U32(width);
  out.U32(height);  // positive: bottom row first
  out.U16(1);       // planes
  out.U16(kBitsPerPixel);
  out.U32(0);  // BI_RGB
  out.U32(imageSize);
  out.U32(0);  // horizontal resolution
  out.U32(0);  // vertical resolution
  out.U32(0);  // colours used
  out.U32(0);  // colours important
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const std::uint32_t* pixels, int width, int height) {
  const auto columns = static_cast<std::size_t>(width);
  const auto rows = static_cast<std::size_t>(height);
  // Four bytes a pixel make every row a multiple of four bytes, as BMP requires, so rows need no
  // padding.
  const std::size_t imageSize = columns * rows * 4;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kFileHeaderSize + kInfoHeaderSize + imageSize);
  LittleEndianWriter out(bytes);
  AppendHeaders(out, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height),
                static_cast<std::uint32_t>(imageSize));
  // The test comes before the decrement, so the body sees rows - 1 down to 0 although the index is
  // unsigned; with no rows it never runs.
  for (std::size_t row = rows; row-- > 0;) {
    // 0xFFRRGGBB laid out little-endian is blue, green, red, 0xFF: the
    // fourth byte of a 32-bit BMP pixel is written as 0.
    for (const std::uint32_t* word = pixels + row * columns; word != pixels + (row + 1) * columns;
         ++word) {
      out.U32(*word & 0x00FFFFFFu);
    }
  }
  return bytes;
}

}  // namespace zelva
