#include "gif_file.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

namespace zelva::web {

namespace {

constexpr int kMostCodes = 4096;  // 12-bit codes

// Writes codes of growing width, least significant bit first.
class CodeWriter {
 public:
  explicit CodeWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(unsigned code, int width) {
    bits_ |= static_cast<std::uint32_t>(code) << count_;
    count_ += width;
    while (count_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(bits_));
      bits_ >>= 8;
      count_ -= 8;
    }
  }
  void Flush() {
    if (count_ > 0) out_.push_back(static_cast<std::uint8_t>(bits_));
    bits_ = 0;
    count_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint32_t bits_ = 0;
  int count_ = 0;
};

// The string table: a code followed by one more index, found by open
// addressing; a table of 4096 codes fills well under half of it.
class CodeTable {
 public:
  static constexpr std::size_t kSlots = 8192;
  void Clear() { keys_.fill(kEmpty); }
  // The code of `prefix` + `index`, or -1, leaving `slot` where it goes.
  int Find(std::uint32_t key, std::size_t& slot) const {
    for (slot = (key * 2654435761u) >> 19 & (kSlots - 1); keys_[slot] != kEmpty;
         slot = (slot + 1) & (kSlots - 1)) {
      if (keys_[slot] == key) return codes_[slot];
    }
    return -1;
  }
  void Add(std::size_t slot, std::uint32_t key, int code) {
    keys_[slot] = key;
    codes_[slot] = static_cast<std::int16_t>(code);
  }

 private:
  static constexpr std::uint32_t kEmpty = UINT32_MAX;
  std::array<std::uint32_t, kSlots> keys_{};
  std::array<std::int16_t, kSlots> codes_{};
};

int BitsOf(std::size_t colours) {
  int bits = 1;
  while ((std::size_t{1} << bits) < colours) ++bits;
  return bits;
}

}  // namespace

std::vector<std::uint8_t> PackLzw(const std::vector<std::uint8_t>& indices, int leastCodeSize) {
  std::vector<std::uint8_t> out;
  CodeWriter writer(out);
  const int clear = 1 << leastCodeSize;
  const int end = clear + 1;
  auto table = std::make_unique<CodeTable>();
  table->Clear();
  int width = leastCodeSize + 1;
  int next = end + 1;
  writer.Put(static_cast<unsigned>(clear), width);
  if (indices.empty()) {
    writer.Put(static_cast<unsigned>(end), width);
    writer.Flush();
    return out;
  }
  int current = indices[0];
  for (std::size_t i = 1; i < indices.size(); ++i) {
    const std::uint32_t key = static_cast<std::uint32_t>(current) << 8 | indices[i];
    std::size_t slot = 0;
    const int found = table->Find(key, slot);
    if (found >= 0) {
      current = found;
      continue;
    }
    writer.Put(static_cast<unsigned>(current), width);
    if (next == kMostCodes) {
      writer.Put(static_cast<unsigned>(clear), width);
      table->Clear();
      width = leastCodeSize + 1;
      next = end + 1;
    } else {
      if (next >= (1 << width)) ++width;
      table->Add(slot, key, next++);
    }
    current = indices[i];
  }
  writer.Put(static_cast<unsigned>(current), width);
  writer.Put(static_cast<unsigned>(end), width);
  writer.Flush();
  return out;
}

void GifFile::Word(unsigned value) {
  Byte(value & 0xFFu);
  Byte(value >> 8 & 0xFFu);
}

void GifFile::Start(int width, int height, const exports::GifPalette& palette) {
  const std::vector<std::uint32_t>& table = palette.Table();
  const int bits = BitsOf(table.size());
  codeSize_ = std::max(bits, 2);
  for (const char c : std::string_view("GIF89a")) Byte(static_cast<unsigned char>(c));
  Word(static_cast<unsigned>(width));
  Word(static_cast<unsigned>(height));
  // A global table of 2^bits colours, 8 bits of each primary.
  Byte(0x80u | 7u << 4 | static_cast<unsigned>(bits - 1));
  Byte(0);  // background index
  Byte(0);  // no aspect ratio
  for (const std::uint32_t word : table) {
    Byte(word >> 16 & 0xFFu);
    Byte(word >> 8 & 0xFFu);
    Byte(word & 0xFFu);
  }
  // Loop forever: the application extension every browser reads.
  Byte(0x21);
  Byte(0xFF);
  Byte(11);
  for (const char c : std::string_view("NETSCAPE2.0")) Byte(static_cast<unsigned char>(c));
  Byte(3);
  Byte(1);
  Word(0);
  Byte(0);
}

void GifFile::Put(const exports::GifFrame& frame) {
  // The graphic control: left in place (disposal 1), its delay, and the
  // transparent index of the pixels that stay.
  Byte(0x21);
  Byte(0xF9);
  Byte(4);
  Byte(1u << 2 | (frame.transparent ? 1u : 0u));
  Word(static_cast<unsigned>(frame.delayCentiseconds));
  Byte(frame.transparent ? *frame.transparent : 0u);
  Byte(0);
  Byte(0x2C);
  Word(static_cast<unsigned>(frame.left));
  Word(static_cast<unsigned>(frame.top));
  Word(static_cast<unsigned>(frame.width));
  Word(static_cast<unsigned>(frame.height));
  Byte(0);  // no local table, not interlaced
  Byte(static_cast<unsigned>(codeSize_));
  const std::vector<std::uint8_t> packed = PackLzw(frame.indices, codeSize_);
  for (std::size_t at = 0; at < packed.size(); at += 255) {
    const std::size_t count = std::min<std::size_t>(255, packed.size() - at);
    Byte(static_cast<unsigned>(count));
    bytes_.insert(bytes_.end(), packed.begin() + std::ptrdiff_t(at),
                  packed.begin() + std::ptrdiff_t(at + count));
  }
  Byte(0);
}

std::vector<std::uint8_t> GifFile::Finish() {
  Byte(0x3B);
  return std::move(bytes_);
}

}  // namespace zelva::web
