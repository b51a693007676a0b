/*
 * Writes an animated GIF into memory through giflib, which hands its output to AppendToBytes. The
 * calls go in a fixed order: Start once for the screen, colour table and loop, Put for each frame,
 * Finish once for the bytes. A giflib error becomes an exception, and the destructor closes what
 * Finish did not.
 */
#include "render/gif_writer.h"

#include <array>
#include <new>
#include <string>

#include "common/exception.h"

namespace zelva::render {

namespace {

// giflib's C callback: reports a short write instead of throwing.
int AppendToBytes(GifFileType* gif, const GifByteType* data, int length) {
  // An exception must not travel through giflib's C code; returning 0 makes it report a write
  // error, which Check then throws.
  try {
    auto* bytes = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    bytes->insert(bytes->end(), data, data + length);
    return length;
  } catch (const std::bad_alloc&) {
    return 0;
  }
}

[[noreturn]] void Fail(int error) {
  throw common::Exception(std::string("GIF encoding failed: ") + GifErrorString(error));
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

GifWriter::GifWriter(std::function<void()> framePut) : framePut_(std::move(framePut)) {
  int error = 0;
  gif_ = EGifOpen(&bytes_, AppendToBytes, &error);
  if (gif_ == nullptr) Fail(error);
  // Has to precede the screen descriptor, as the version stands in the file's header; delays and
  // transparency need GIF89a.
  EGifSetGifVersion(gif_, true);
}

GifWriter::~GifWriter() {
  int ignored = 0;
  if (gif_ != nullptr) EGifCloseFile(gif_, &ignored);
}

void GifWriter::Start(int width, int height, const exports::GifPalette& palette) {
  // giflib copies the map, so this one may go at the end of Start.
  const ColourMap colours(palette.Table());
  Check(EGifPutScreenDesc(gif_, width, height, 8, 0, colours.map));
  int result = GIF_OK;
  PutLoopForever(gif_, result);
  Check(result);
}

void GifWriter::Put(const exports::GifFrame& frame) {
  // The control block applies to the image that follows it, so it goes first.
  PutDelay(frame);
  // The null map makes the frame use the colour table from Start.
  Check(EGifPutImageDesc(gif_, frame.left, frame.top, frame.width, frame.height, false, nullptr));
  std::vector<GifPixelType> row(static_cast<std::size_t>(frame.width));
  for (int y = 0; y < frame.height; ++y) {
    const auto from = frame.indices.begin() + std::ptrdiff_t(y) * frame.width;
    // giflib wants a row it may write to, hence the copy.
    std::copy(from, from + frame.width, row.begin());
    Check(EGifPutLine(gif_, row.data(), frame.width));
  }
  if (framePut_) framePut_();
}

std::vector<std::uint8_t> GifWriter::Finish() {
  int error = 0;
  const int result = EGifCloseFile(gif_, &error);
  // Closing has freed the handle; cleared so that the destructor does not close it again.
  gif_ = nullptr;
  if (result != GIF_OK) Fail(error);
  return std::move(bytes_);
}

void GifWriter::PutDelay(const exports::GifFrame& frame) {
  const int unchanged = frame.transparent ? *frame.transparent : NO_TRANSPARENT_COLOR;
  // Frames are left standing, so pixels with the `unchanged` index show what earlier frames drew.
  GraphicsControlBlock control{DISPOSE_DO_NOT, false, frame.delayCentiseconds, unchanged};
  std::array<GifByteType, 4> extension{};
  EGifGCBToExtension(&control, extension.data());
  Check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension.data()));
}

void GifWriter::Check(int result) const {
  if (result != GIF_OK) Fail(gif_->Error);
}

}  // namespace zelva::render
