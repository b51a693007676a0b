#include "image/bmp_codec.h"

#include "image/bmp_layout.h"
#include "image/bmp_rle.h"

namespace zelva::image {

namespace {

constexpr std::uint32_t kFileHeaderSize = 14;
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::size_t kHeadersSize = kFileHeaderSize + kInfoHeaderSize;
constexpr std::uint16_t kBitsPerPixel = 32;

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

std::uint32_t LittleEndian(const std::uint8_t* bytes, std::size_t count) {
  std::uint32_t value = 0;
  for (std::size_t i = count; i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

// The row of the file that holds the picture's row `y` (counted from the top).
std::size_t FileRowOf(const BmpLayout& layout, int y) {
  return static_cast<std::size_t>(layout.topDown ? y : layout.height - 1 - y);
}

Image EmptyImage(const BmpLayout& layout) {
  return Image::Filled(layout.width, layout.height, 0);
}

// Palette numbers, one byte a pixel in the file's row order, as colours.
Image FromPalette(const std::vector<std::uint8_t>& numbers, const BmpLayout& layout) {
  Image image = EmptyImage(layout);
  const auto width = static_cast<std::size_t>(layout.width);
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = numbers.data() + FileRowOf(layout, y) * width;
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t number = row[x];
      if (number >= layout.palette.size()) throw PixelPastPalette(layout.palette.size());
      image.Set(x, y, layout.palette[number]);
    }
  }
  return image;
}

// The palette numbers of uncompressed rows of 1, 2, 4 or 8 bits a pixel, the
// leftmost pixel in a byte's highest bits.
std::vector<std::uint8_t> NumbersOf(const std::vector<std::uint8_t>& rows,
                                    const BmpLayout& layout) {
  const auto width = static_cast<std::size_t>(layout.width);
  const auto bits = static_cast<std::size_t>(layout.bitsPerPixel);
  const unsigned most = (1u << bits) - 1;
  std::vector<std::uint8_t> numbers(width * static_cast<std::size_t>(layout.height));
  for (std::size_t row = 0; row < static_cast<std::size_t>(layout.height); ++row) {
    const std::uint8_t* bytes = rows.data() + row * layout.Stride();
    for (std::size_t x = 0; x < width; ++x) {
      const std::size_t bit = x * bits;
      const unsigned shift = static_cast<unsigned>(8 - bits - bit % 8);
      numbers[row * width + x] = static_cast<std::uint8_t>((bytes[bit / 8] >> shift) & most);
    }
  }
  return numbers;
}

// Pixels of 16, 24 or 32 bits split by the layout's masks. A picture whose
// alpha is 0 everywhere was written by a program that does not fill it in,
// and is opaque.
Image FromMasks(const std::vector<std::uint8_t>& rows, const BmpLayout& layout) {
  Image image = EmptyImage(layout);
  const auto bytesPerPixel = static_cast<std::size_t>(layout.bitsPerPixel / 8);
  const bool hasAlpha = layout.alpha.mask != 0;
  bool anyAlpha = false;
  for (int y = 0; y < image.height; ++y) {
    const std::uint8_t* row = rows.data() + FileRowOf(layout, y) * layout.Stride();
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel =
          LittleEndian(row + static_cast<std::size_t>(x) * bytesPerPixel, bytesPerPixel);
      const std::uint32_t alpha = hasAlpha ? layout.alpha.Of(pixel) : 0xFFu;
      anyAlpha = anyAlpha || alpha != 0;
      image.Set(x, y,
                alpha << 24 | layout.red.Of(pixel) << 16 | layout.green.Of(pixel) << 8 |
                    layout.blue.Of(pixel));
    }
  }
  for (std::uint32_t& word : image.pixels) word = anyAlpha ? OverWhite(word) : word | 0xFF000000u;
  return image;
}

// Compressed data are at most two bytes a pixel and two a row, and two at
// the end: the most that is read of a file that goes on.
std::size_t MostRleBytes(const BmpLayout& layout) {
  const auto rows = static_cast<std::size_t>(layout.height);
  return 2 * static_cast<std::size_t>(layout.width) * rows + 2 * rows + 2;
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
  const BmpLayout layout = ReadBmpLayout(bytes);
  if (checkSize) checkSize(layout.width, layout.height);
  if (layout.dataAt > bytes.Size()) throw ImageError("the file ends before its pixels do");
  const std::uint64_t available = bytes.Size() - layout.dataAt;
  if (layout.storage == BmpStorage::kRle8 || layout.storage == BmpStorage::kRle4) {
    const std::size_t most = MostRleBytes(layout);
    const auto count = static_cast<std::size_t>(available < most ? available : most);
    return FromPalette(ExpandBmpRle(bytes.Read(layout.dataAt, count), layout), layout);
  }
  const std::size_t pixelBytes = layout.Stride() * static_cast<std::size_t>(layout.height);
  if (available < pixelBytes) throw ImageError("the file ends before its pixels do");
  const std::vector<std::uint8_t> rows = bytes.Read(layout.dataAt, pixelBytes);
  if (layout.storage == BmpStorage::kIndexed) return FromPalette(NumbersOf(rows, layout), layout);
  return FromMasks(rows, layout);
}

}  // namespace zelva::image
