#include "render/gif_writer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

#include "common/exception.h"

namespace zelva::render {

namespace {

// giflib's C callback: reports a short write instead of throwing.
int AppendToBytes(GifFileType* gif, const GifByteType* data, int length) {
  try {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

[[noreturn]] void Fail(int error) {
  throw Exception(std::string("GIF encoding failed: ") + GifErrorString(error));
}

// A colour map as giflib wants it, freed with the writer's frame.
struct ColourMap {
  explicit ColourMap(const std::vector<std::uint32_t>& table) {
    std::vector<GifColorType> colours;
    for (const std::uint32_t word : table) {
      colours.push_back({static_cast<GifByteType>(word >> 16), static_cast<GifByteType>(word >> 8),
                         static_cast<GifByteType>(word)});
    }
    map = GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
    if (map == nullptr) throw std::bad_alloc();
  }
  ~ColourMap() { GifFreeMapObject(map); }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;
  ColorMapObject* map;
};

void PutLoopForever(GifFileType* gif, int& result) {
  static constexpr std::array<GifByteType, 3> kLoopCount{1, 0, 0};  // sub-block 1: 0 = forever
  result = EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE);
  if (result == GIF_OK) result = EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0");
  if (result == GIF_OK) result = EGifPutExtensionBlock(gif, 3, kLoopCount.data());
  if (result == GIF_OK) result = EGifPutExtensionTrailer(gif);
}

}  // namespace

GifWriter::GifWriter(int width, int height, const GifPalette& palette)
    : width_(width), height_(height), palette_(palette), row_(static_cast<std::size_t>(width)) {
  int error = 0;
  gif_ = EGifOpen(&bytes_, AppendToBytes, &error);
  if (gif_ == nullptr) Fail(error);
  EGifSetGifVersion(gif_, true);
  const ColourMap colours(palette_.Table());
  Check(EGifPutScreenDesc(gif_, width_, height_, 8, 0, colours.map));
  int result = GIF_OK;
  PutLoopForever(gif_, result);
  Check(result);
}

GifWriter::~GifWriter() {
  int ignored = 0;
  if (gif_ != nullptr) EGifCloseFile(gif_, &ignored);
}

void GifWriter::AddFrame(const std::uint32_t* pixels, int delayCentiseconds) {
  const Box box = ChangedBox(pixels);
  PutDelay(delayCentiseconds, !previous_.empty());
  Check(EGifPutImageDesc(gif_, box.left, box.top, box.right - box.left, box.bottom - box.top, false,
                         nullptr));
  PutRows(pixels, box);
  KeepAsPrevious(pixels, box);
}

// Outside the box nothing changed, so only the box is copied.
void GifWriter::KeepAsPrevious(const std::uint32_t* pixels, const Box& box) {
  if (previous_.empty()) {
    previous_.assign(pixels, pixels + std::size_t(width_) * std::size_t(height_));
    return;
  }
  const std::size_t count = std::size_t(box.right - box.left);
  for (int y = box.top; y < box.bottom; ++y) {
    const std::size_t start = std::size_t(y) * std::size_t(width_) + std::size_t(box.left);
    std::copy_n(pixels + start, count, previous_.begin() + std::ptrdiff_t(start));
  }
}

std::vector<std::uint8_t> GifWriter::Finish() {
  int error = 0;
  const int result = EGifCloseFile(gif_, &error);
  gif_ = nullptr;
  if (result != GIF_OK) Fail(error);
  return std::move(bytes_);
}

// The smallest box holding every pixel that changed; the whole picture for
// the first frame, and one pixel when nothing changed.
GifWriter::Box GifWriter::ChangedBox(const std::uint32_t* pixels) const {
  if (previous_.empty()) return {0, 0, width_, height_};
  Box box{width_, height_, 0, 0};
  const std::size_t rowBytes = std::size_t(width_) * sizeof(std::uint32_t);
  for (int y = 0; y < height_; ++y) {
    const std::uint32_t* now = pixels + std::size_t(y) * std::size_t(width_);
    const std::uint32_t* before = previous_.data() + (now - pixels);
    if (std::memcmp(now, before, rowBytes) == 0) continue;
    int left = 0, right = width_;
    while (now[left] == before[left]) ++left;
    while (now[right - 1] == before[right - 1]) --right;
    box = {std::min(box.left, left), std::min(box.top, y), std::max(box.right, right), y + 1};
  }
  if (box.right == 0) return {0, 0, 1, 1};
  return box;
}

void GifWriter::PutDelay(int delayCentiseconds, bool keepsUnchanged) {
  const std::optional<std::uint8_t> transparent = palette_.TransparentIndex();
  const int unchanged = keepsUnchanged && transparent ? *transparent : NO_TRANSPARENT_COLOR;
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, delayCentiseconds, unchanged};
  std::array<GifByteType, 4> extension{};
  EGifGCBToExtension(&control, extension.data());
  Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension.data()));
}

// Pixels that stay as the frame before left them are written transparent
// where the palette allows: long runs of one index, which LZW packs tightly.
void GifWriter::PutRows(const std::uint32_t* pixels, const Box& box) {
  const std::size_t count = std::size_t(box.right - box.left);
  const std::optional<std::uint8_t> transparent = palette_.TransparentIndex();
  for (int y = box.top; y < box.bottom; ++y) {
    const std::size_t start = std::size_t(y) * std::size_t(width_) + std::size_t(box.left);
    const std::uint32_t* from = pixels + start;
    if (previous_.empty() || !transparent) {
      for (std::size_t x = 0; x < count; ++x) row_[x] = palette_.IndexOf(from[x]);
    } else {
      const std::uint32_t* before = previous_.data() + start;
      for (std::size_t x = 0; x < count; ++x) {
        row_[x] = from[x] == before[x] ? *transparent : palette_.IndexOf(from[x]);
      }
    }
    Check(EGifPutLine(gif_, row_.data(), box.right - box.left));
  }
}

void GifWriter::Check(int result) const {
  if (result != GIF_OK) Fail(gif_->Error);
}

}  // namespace zelva::render
