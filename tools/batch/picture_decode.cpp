/*
 * Turns a PNG or BMP file into opaque pixel words, choosing the decoder by the suffix of the name.
 * Both decoders follow one path: PictureFile opens the file and establishes that it is a regular
 * one, the header gives the size, the caller's check may refuse that size, and only then is room
 * made for the pixels. PNG data flows through libpng from a stdio stream, while BMP data is
 * fetched by offset from the descriptor. Failures found here leave through Fail, so their messages
 * share one form.
 */
#include "batch/picture_decode.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/exception.h"

namespace zelva::batch {

namespace {

using render::RasterImage;

// The longest BMP side taken. At 4 bytes a pixel the largest picture needs 16384 * 16384 * 4 =
// 2^30 bytes, so the size products in ReadBmp cannot overflow.
constexpr int kMostSide = 1 << 14;

std::string LowerSuffixOf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  // A slash after the last dot means that the dot belongs to a folder: "a.b/picture" has no
  // suffix.
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
  std::string suffix = path.substr(dot + 1);
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char may hold in a non-ASCII name.
  std::transform(suffix.begin(), suffix.end(), suffix.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return suffix;
}

[[noreturn]] void Fail(const std::string& path, const std::string& cause) {
  throw Exception("Cannot read picture " + path + ": " + cause);
}

// A pixel word 0xAARRGGBB laid over a white background, made opaque.
std::uint32_t OverWhite(std::uint32_t pixel) {
  const std::uint32_t alpha = pixel >> 24;
  std::uint32_t opaque = 0xFF000000u;
  for (int shift = 0; shift < 24; shift += 8) {
    const std::uint32_t channel = (pixel >> shift) & 0xFFu;
    // Adding 127 before the division rounds to the nearest value. Black at alpha 128 gives (0 +
    // 255 * 127 + 127) / 255 = 127; alpha 255 returns the channel unchanged and alpha 0 gives 255.
    opaque |= ((channel * alpha + 255u * (255u - alpha) + 127u) / 255u) << shift;
  }
  return opaque;
}

// An open picture file, known to be a regular file.
class PictureFile {
 public:
  explicit PictureFile(const std::string& path) : path_(path) {
    // O_NONBLOCK: a FIFO without a writer must not keep the batch waiting.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) Fail(path, std::strerror(errno));
    struct stat info {};
    if (::fstat(fd_, &info) != 0) Fail(path, std::strerror(errno));
    if (!S_ISREG(info.st_mode)) Fail(path, "not a regular file");
    size_ = static_cast<std::uint64_t>(info.st_size);
  }
  ~PictureFile() {
    // Once fdopen has succeeded the stream owns the descriptor, and fclose closes both. Closing
    // fd_ as well would close the same number twice, possibly hitting a file another thread has
    // just opened.
    if (stream_ != nullptr) {
      std::fclose(stream_);
    } else if (fd_ >= 0) {
      ::close(fd_);
    }
  }
  PictureFile(const PictureFile&) = delete;
  PictureFile& operator=(const PictureFile&) = delete;

  std::uint64_t Size() const { return size_; }

  std::FILE* Stream() {
    // The stream is made on the first call and handed out again on later ones; it stays owned by
    // this object, so callers must not close it.
    if (stream_ == nullptr) stream_ = ::fdopen(fd_, "rb");
    if (stream_ == nullptr) Fail(path_, std::strerror(errno));
    return stream_;
  }

  // Exactly `count` bytes from `offset` on.
  std::vector<std::uint8_t> Read(std::uint64_t offset, std::size_t count) const {
    std::vector<std::uint8_t> bytes(count);
    std::size_t done = 0;
    // pread may deliver less than was asked for, so the loop goes on from `done`. A signal only
    // causes another try, while 0 means the end of the file, which would otherwise loop forever.
    while (done < count) {
      const ssize_t got = ::pread(fd_, bytes.data() + done, count - done,
                                  static_cast<off_t>(offset + done));
      if (got < 0 && errno == EINTR) continue;
      if (got < 0) Fail(path_, std::strerror(errno));
      if (got == 0) Fail(path_, "the file ends before its pixels do");
      done += static_cast<std::size_t>(got);
    }
    return bytes;
  }

 private:
  std::string path_;
  int fd_ = -1;
  std::FILE* stream_ = nullptr;
  std::uint64_t size_ = 0;
};

RasterImage ReadPng(const std::string& path, const PictureSizeCheck& checkSize) {
  PictureFile file(path);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_stdio(&png, file.Stream()) == 0) Fail(path, png.message);
  png.format = PNG_FORMAT_BGRA;  // in memory, the words 0xAARRGGBB
  try {
    // libpng's sizes are unsigned; clamping them keeps a huge one from reaching the check as a
    // negative int.
    checkSize(static_cast<int>(std::min<png_uint_32>(png.width, INT32_MAX)),
              static_cast<int>(std::min<png_uint_32>(png.height, INT32_MAX)));
  } catch (...) {
    // png_image_finish_read releases libpng's reading state, but a refusal by checkSize never gets
    // that far, so the state is freed here.
    png_image_free(&png);
    throw;
  }
  RasterImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
  // A row stride of 0 means rows packed without gaps, from the top down, which is how `pixels` is
  // laid out. Alpha is still in the words afterwards, hence the OverWhite pass.
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
    Fail(path, png.message);
  }
  std::transform(image.pixels.begin(), image.pixels.end(), image.pixels.begin(), OverWhite);
  return image;
}

// Goes from the last byte to the first, so the bytes 36 01 00 00 (hex) give 0x136. At most four
// bytes fit, and the caller must ensure that they lie inside `bytes`.
std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

// The 14-byte file header and the 40-byte info header; all the fields read below lie within them.
constexpr std::size_t kBmpHeaderSize = 54;

RasterImage ReadBmp(const std::string& path, const PictureSizeCheck& checkSize) {
  const PictureFile file(path);
  if (file.Size() < kBmpHeaderSize) Fail(path, "not a BMP file");
  const std::vector<std::uint8_t> header = file.Read(0, kBmpHeaderSize);
  if (header[0] != 'B' || header[1] != 'M') Fail(path, "not a BMP file");
  const std::uint32_t dataAt = LittleEndian(header, 10, 4);
  const auto width = static_cast<std::int32_t>(LittleEndian(header, 18, 4));
  const auto rawHeight = static_cast<std::int32_t>(LittleEndian(header, 22, 4));
  const std::uint32_t bits = LittleEndian(header, 28, 2);
  const std::uint32_t compression = LittleEndian(header, 30, 4);
  if ((bits != 24 && bits != 32) || (compression != 0 && !(compression == 3 && bits == 32))) {
    Fail(path, "only uncompressed 24- and 32-bit BMP files are read");
  }
  // Widened before negating, since the lowest 32-bit value has no positive counterpart in 32 bits;
  // it becomes 2147483648 and is refused below.
  const std::int64_t height = rawHeight < 0 ? -std::int64_t{rawHeight} : rawHeight;
  if (width <= 0 || height == 0 || width > kMostSide || height > kMostSide) {
    Fail(path, "the picture's size is not usable");
  }
  checkSize(width, static_cast<int>(height));
  const std::size_t bytesPerPixel = bits / 8;
  // Rows are padded to a multiple of four bytes: 3 pixels of 24 bits take 9 bytes, stored as (9 +
  // 3) / 4 * 4 = 12.
  const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  const std::size_t pixelBytes = stride * static_cast<std::size_t>(height);
  // The first test keeps the unsigned subtraction from wrapping round. Together they tie the
  // buffer allocated next to what the file really holds.
  if (dataAt > file.Size() || file.Size() - dataAt < pixelBytes) {
    Fail(path, "the file ends before its pixels do");
  }
  const std::vector<std::uint8_t> pixels = file.Read(dataAt, pixelBytes);
  RasterImage image{width, static_cast<int>(height), {}};
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < image.height; ++y) {
    const int row = rawHeight < 0 ? y : image.height - 1 - y;  // bottom-up unless negative
    const std::size_t at = static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < width; ++x) {
      // The bytes blue, green, red read as a little-endian number give 0x00RRGGBB. The fourth byte
      // of a 32-bit pixel is passed over.
      const std::uint32_t bgr =
          LittleEndian(pixels, at + static_cast<std::size_t>(x) * bytesPerPixel, 3);
      image.pixels[image.Offset(x, y)] = 0xFF000000u | bgr;
    }
  }
  return image;
}

}  // namespace

bool IsPictureFileName(const std::string& path) {
  const std::string suffix = LowerSuffixOf(path);
  return suffix == "png" || suffix == "bmp" || suffix == "dib";
}

RasterImage ReadPictureFile(const std::string& path, const PictureSizeCheck& checkSize) {
  // Any name without the png suffix goes to ReadBmp, whose signature test turns away files that
  // are not BMP.
  return LowerSuffixOf(path) == "png" ? ReadPng(path, checkSize) : ReadBmp(path, checkSize);
}

}  // namespace zelva::batch
