/*
 * Writes an Image as BMP bytes and reads one back. Encoding appends 54 bytes of headers and then
 * the pixel rows to one growing vector. Decoding runs in a fixed order: the header fields are
 * validated, the caller's size check may refuse, the pixel range is compared with the file's size,
 * and only then are pixels read and an Image allocated. A short file that claims large sides is
 * thus refused before it costs memory.
 */
#include "image/bmp_codec.h"

namespace zelva {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint16_t kBitsPerPixel = 32;
// With both sides at most 16384, the rows to decode take at most 65536 * 16384 = 2^30 bytes, so
// the size arithmetic fits even a 32-bit size_t.
constexpr int kMostSide = 1 << 14;

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void U16(std::uint32_t value) { Bytes(value, 2); }
  void U32(std::uint32_t value) { Bytes(value, 4); }

 private:
  void Bytes(std::uint32_t value, int count) {
    // Lowest byte first, whatever the machine's own order: U16(0x4D42) appends 0x42, 0x4D.
    for (int i = 0; i < count; ++i) out_.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

void AppendHeaders(LittleEndianWriter& out, std::uint32_t width, std::uint32_t height,
                   std::uint32_t imageSize) {
  out.U16(0x4D42);  // "BM"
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

// The inverse of LittleEndianWriter: starting at the highest byte, each shift makes room for the
// next lower one. The caller must keep `at` + `count` within `bytes`.
std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// What the headers say about the pixels that follow them.
struct BmpLayout {
  std::uint32_t dataAt = 0;
  int width = 0;
  int height = 0;
  bool topDown = false;
  std::size_t bytesPerPixel = 0;

  std::size_t Stride() const {
    // Stored rows are padded to a multiple of 4 bytes: 5 pixels of 3 bytes make 15, and (15 + 3) /
    // 4 * 4 = 16.
    return (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  }
};

BmpLayout LayoutOf(const std::vector<std::uint8_t>& header) {
  if (header[0] != 'B' || header[1] != 'M') throw ImageError("not a BMP file");
  const auto width = static_cast<std::int32_t>(LittleEndian(header, 18, 4));
  const auto rawHeight = static_cast<std::int32_t>(LittleEndian(header, 22, 4));
  const std::uint32_t bits = LittleEndian(header, 28, 2);
  const std::uint32_t compression = LittleEndian(header, 30, 4);
  if ((bits != 24 && bits != 32) || (compression != 0 && !(compression == 3 && bits == 32))) {
    throw ImageError("only uncompressed 24- and 32-bit BMP files are read");
  }
  // Widened before negating, since -2147483648 has no positive 32-bit counterpart; as a 64-bit
  // 2147483648 it fails the size test below.
  const std::int64_t height = rawHeight < 0 ? -std::int64_t{rawHeight} : rawHeight;
  if (width <= 0 || height == 0 || width > kMostSide || height > kMostSide) {
    throw ImageError("the picture's size is not usable");
  }
  return {LittleEndian(header, 10, 4), width, static_cast<int>(height), rawHeight < 0, bits / 8};
}

Image PixelsOf(const std::vector<std::uint8_t>& rows, const BmpLayout& layout) {
  Image image{layout.width, layout.height, {}};
  image.pixels.resize(static_cast<std::size_t>(layout.width) *
                      static_cast<std::size_t>(layout.height));
  for (int y = 0; y < image.height; ++y) {
    // Image rows run from the top, so in a bottom-up file of height 3, y = 0 takes stored row 2.
    const int row = layout.topDown ? y : image.height - 1 - y;
    const std::size_t at = static_cast<std::size_t>(row) * layout.Stride();
    for (int x = 0; x < image.width; ++x) {
      // Three bytes are read for either depth, giving 0x00RRGGBB; a 32-bit pixel's fourth byte is
      // skipped, and the top byte is set to 0xFF as Image expects.
      const std::uint32_t bgr =
          LittleEndian(rows, at + static_cast<std::size_t>(x) * layout.bytesPerPixel, 3);
      image.Set(x, y, 0xFF000000u | bgr);
    }
  }
  return image;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const Image& image) {
  const auto columns = static_cast<std::size_t>(image.width);
  const auto rows = static_cast<std::size_t>(image.height);
  // Pixels of 4 bytes fill whole multiples of 4, so the rows need no padding.
  const std::size_t imageSize = columns * rows * 4;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(kHeadersSize + imageSize);
  LittleEndianWriter out(bytes);
  AppendHeaders(out, static_cast<std::uint32_t>(image.width),
                static_cast<std::uint32_t>(image.height), static_cast<std::uint32_t>(imageSize));
  // The test decrements before the body runs, so `row` goes from height - 1 to 0.
  for (int row = image.height; row-- > 0;) {
    // 0xFFRRGGBB laid out little-endian is blue, green, red, 0xFF: the
    // fourth byte of a 32-bit BMP pixel is written as 0.
    for (const std::uint32_t* word = image.Row(row); word != image.Row(row) + columns; ++word) {
      out.U32(*word & 0x00FFFFFFu);
    }
  }
  return bytes;
}

Image DecodeBmp(const EncodedBytes& bytes, const ImageSizeCheck& checkSize) {
  if (bytes.Size() < kHeadersSize) throw ImageError("not a BMP file");
  const BmpLayout layout = LayoutOf(bytes.Read(0, kHeadersSize));
  // An empty std::function would throw when called, so a caller may pass none.
  if (checkSize) checkSize(layout.width, layout.height);
  const std::size_t pixelBytes = layout.Stride() * static_cast<std::size_t>(layout.height);
  // The offset is tested first: otherwise the unsigned subtraction could wrap and let a range past
  // the end through.
  if (layout.dataAt > bytes.Size() || bytes.Size() - layout.dataAt < pixelBytes) {
    throw ImageError("the file ends before its pixels do");
  }
  return PixelsOf(bytes.Read(layout.dataAt, pixelBytes), layout);
}

}  // namespace zelva
