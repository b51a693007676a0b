#include "image/bmp_layout.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <string>

namespace zelva::image {

namespace {

constexpr std::size_t kFileHeaderSize = 14;
constexpr std::uint32_t kCoreHeaderSize = 12;  // OS/2 1.x and Windows 2
constexpr std::uint32_t kInfoHeaderSize = 40;
constexpr std::uint32_t kMostInfoHeaderSize = 124;  // BITMAPV5HEADER
constexpr int kMostSide = 1 << 14;

enum Compression : std::uint32_t {
  kRgb = 0,
  kRle8 = 1,
  kRle4 = 2,
  kBitFields = 3,
  kAlphaBitFields = 6,
};

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// The information header's fields, whichever header held them.
struct BmpFields {
  std::uint32_t headerSize = 0;
  std::int64_t width = 0;
  std::int64_t height = 0;
  std::uint32_t bits = 0;
  std::uint32_t compression = kRgb;
  std::uint32_t coloursUsed = 0;
};

BmpFields FieldsOf(const std::vector<std::uint8_t>& header, std::uint32_t headerSize) {
  const std::size_t at = kFileHeaderSize;
  if (headerSize == kCoreHeaderSize) {
    return {headerSize,
            LittleEndian(header, at + 4, 2),
            LittleEndian(header, at + 6, 2),
            LittleEndian(header, at + 10, 2),
            kRgb,
            0};
  }
  return {headerSize,
          static_cast<std::int32_t>(LittleEndian(header, at + 4, 4)),
          static_cast<std::int32_t>(LittleEndian(header, at + 8, 4)),
          LittleEndian(header, at + 14, 2),
          LittleEndian(header, at + 16, 4),
          LittleEndian(header, at + 32, 4)};
}

[[noreturn]] void RefuseKind(const BmpFields& fields) {
  throw ImageError("BMP files of " + std::to_string(fields.bits) +
                   " bits a pixel with compression " + std::to_string(fields.compression) +
                   " are not read");
}

BmpStorage StorageOf(const BmpFields& fields) {
  const std::uint32_t bits = fields.bits;
  const bool indexed = bits == 1 || bits == 2 || bits == 4 || bits == 8;
  const bool direct = bits == 16 || bits == 24 || bits == 32;
  switch (fields.compression) {
    case kRgb:
      if (indexed) return BmpStorage::kIndexed;
      if (direct) return BmpStorage::kDirect;
      break;
    case kRle8:
      if (bits == 8) return BmpStorage::kRle8;
      break;
    case kRle4:
      if (bits == 4) return BmpStorage::kRle4;
      break;
    case kBitFields:
    case kAlphaBitFields:
      // OS/2 2.x's header of 64 bytes calls its Huffman coding 3.
      if ((bits == 16 || bits == 32) && fields.headerSize != 64) return BmpStorage::kDirect;
      break;
    default:
      break;
  }
  RefuseKind(fields);
}

BmpChannel ChannelOf(std::uint32_t mask) {
  return {mask, mask == 0 ? 0 : std::countr_zero(mask)};
}

// A mask is usable when its bits are one run inside the pixel.
bool IsUsable(std::uint32_t mask, int bitsPerPixel) {
  if (mask == 0) return false;
  const std::uint32_t run = mask >> std::countr_zero(mask);
  const bool inside = bitsPerPixel == 32 || (mask >> bitsPerPixel) == 0;
  return (run & (run + 1)) == 0 && inside;
}

// The masks: as the header gives them for bit fields (inside a version 2 or
// later header, or after the 40-byte one), else the fixed layouts: 5-5-5 in
// 16 bits, blue-green-red bytes in 24 and 32.
void ReadMasks(const std::vector<std::uint8_t>& header, const BmpFields& fields,
               BmpLayout& layout) {
  const bool fromHeader = fields.compression == kBitFields || fields.compression == kAlphaBitFields;
  if (!fromHeader) {
    const bool five = fields.bits == 16;
    layout.red = ChannelOf(five ? 0x7C00u : 0xFF0000u);
    layout.green = ChannelOf(five ? 0x03E0u : 0x00FF00u);
    layout.blue = ChannelOf(five ? 0x001Fu : 0x0000FFu);
    return;
  }
  const std::size_t at = kFileHeaderSize + kInfoHeaderSize;
  layout.red = ChannelOf(LittleEndian(header, at, 4));
  layout.green = ChannelOf(LittleEndian(header, at + 4, 4));
  layout.blue = ChannelOf(LittleEndian(header, at + 8, 4));
  // Version 3 and later headers hold an alpha mask; a 40-byte one is followed
  // by it for alpha bit fields.
  const bool hasAlpha = fields.headerSize >= 56 || (fields.headerSize == kInfoHeaderSize &&
                                                    fields.compression == kAlphaBitFields);
  if (hasAlpha) layout.alpha = ChannelOf(LittleEndian(header, at + 12, 4));
  for (const BmpChannel* channel : {&layout.red, &layout.green, &layout.blue}) {
    if (!IsUsable(channel->mask, layout.bitsPerPixel)) {
      throw ImageError("the BMP file's colour masks are not usable");
    }
  }
  if (layout.alpha.mask != 0 && !IsUsable(layout.alpha.mask, layout.bitsPerPixel)) {
    layout.alpha = {};
  }
}

// The masks of bit fields follow a 40-byte header; later headers hold them.
std::size_t MasksAfterHeader(const BmpFields& fields) {
  if (fields.headerSize != kInfoHeaderSize) return 0;
  if (fields.compression == kBitFields) return 12;
  if (fields.compression == kAlphaBitFields) return 16;
  return 0;
}

// The palette lies between the headers and the pixels. It holds the colours
// the header counts (every colour the bits can number, when it counts none
// or more), as far as the pixels leave room for.
std::vector<std::uint32_t> ReadPalette(const EncodedBytes& bytes, const BmpFields& fields,
                                       std::uint64_t paletteAt, std::uint64_t dataAt) {
  if (fields.bits > 8) return {};
  const std::uint32_t most = 1u << fields.bits;
  const std::uint32_t counted =
      fields.coloursUsed == 0 || fields.coloursUsed > most ? most : fields.coloursUsed;
  const std::size_t entrySize = fields.headerSize == kCoreHeaderSize ? 3 : 4;
  const std::uint64_t room = (dataAt - paletteAt) / entrySize;
  const auto count = static_cast<std::size_t>(room < counted ? room : counted);
  if (count == 0) throw ImageError("the BMP file has no palette");
  const std::vector<std::uint8_t> entries = bytes.Read(paletteAt, count * entrySize);
  std::vector<std::uint32_t> palette(count);
  for (std::size_t i = 0; i < count; ++i) {
    palette[i] = 0xFF000000u | LittleEndian(entries, i * entrySize, 3);
  }
  return palette;
}

void CheckSize(const BmpFields& fields, BmpLayout& layout) {
  const std::int64_t height = fields.height < 0 ? -fields.height : fields.height;
  if (fields.width <= 0 || height == 0 || fields.width > kMostSide || height > kMostSide) {
    throw ImageError("the picture's size is not usable");
  }
  layout.width = static_cast<int>(fields.width);
  layout.height = static_cast<int>(height);
  layout.topDown = fields.height < 0;
}

std::uint32_t HeaderSizeOf(const EncodedBytes& bytes) {
  if (bytes.Size() < kFileHeaderSize + 4) throw ImageError("not a BMP file");
  const std::vector<std::uint8_t> start = bytes.Read(0, kFileHeaderSize + 4);
  if (start[0] != 'B' || start[1] != 'M') throw ImageError("not a BMP file");
  const std::uint32_t size = LittleEndian(start, kFileHeaderSize, 4);
  // Windows' versions 1 to 5, and OS/2's 1.x and 2.x.
  constexpr std::uint32_t kKnownSizes[] = {kCoreHeaderSize,    kInfoHeaderSize, 52, 56, 64, 108,
                                           kMostInfoHeaderSize};
  if (std::find(std::begin(kKnownSizes), std::end(kKnownSizes), size) == std::end(kKnownSizes)) {
    throw ImageError("the BMP file's header is of an unknown size");
  }
  return size;
}

}  // namespace

// A channel of fewer than eight bits is widened by repeating its bits below
// it (as ImageMagick and libpng do: 5 bits 10100 become 10100101); one of
// more keeps its top eight.
std::uint32_t BmpChannel::Of(std::uint32_t pixel) const {
  const std::uint32_t value = (pixel & mask) >> shift;
  const int bits = std::popcount(mask);
  if (bits >= 8) return value >> (bits - 8);
  std::uint32_t widened = 0;
  for (int at = 8 - bits; at > -bits; at -= bits) widened |= at >= 0 ? value << at : value >> -at;
  return widened & 0xFFu;
}

BmpLayout ReadBmpLayout(const EncodedBytes& bytes) {
  const std::uint32_t headerSize = HeaderSizeOf(bytes);
  const std::size_t headersEnd = kFileHeaderSize + headerSize;
  if (bytes.Size() < headersEnd) throw ImageError("not a BMP file");
  std::vector<std::uint8_t> header = bytes.Read(0, headersEnd);
  const BmpFields fields = FieldsOf(header, headerSize);
  BmpLayout layout;
  layout.storage = StorageOf(fields);
  layout.bitsPerPixel = static_cast<int>(fields.bits);
  CheckSize(fields, layout);
  const std::size_t paletteAt = headersEnd + MasksAfterHeader(fields);
  layout.dataAt = LittleEndian(header, 10, 4);
  if (layout.dataAt < paletteAt)
    throw ImageError("the pixels are said to start inside the headers");
  if (layout.storage == BmpStorage::kDirect) {
    header = bytes.Read(0, paletteAt);
    ReadMasks(header, fields, layout);
  } else {
    layout.palette = ReadPalette(bytes, fields, paletteAt, layout.dataAt);
  }
  return layout;
}

}  // namespace zelva::image
