#include "batch/picture_decode.h"

#include <png.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "common/exception.h"

namespace zelva::batch {

namespace {

using render::RasterImage;

constexpr int kMostSide = 1 << 14;

std::string LowerSuffixOf(const std::string& path) {
  const std::size_t dot = path.rfind('.');
  if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return {};
  std::string suffix = path.substr(dot + 1);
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
    opaque |= ((channel * alpha + 255u * (255u - alpha) + 127u) / 255u) << shift;
  }
  return opaque;
}

RasterImage ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) Fail(path, png.message);
  png.format = PNG_FORMAT_BGRA;  // in memory, the words 0xAARRGGBB
  RasterImage image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  if (png.width > kMostSide || png.height > kMostSide) {
    png_image_free(&png);
    Fail(path, "the picture is too large");
  }
  image.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
  if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
    Fail(path, png.message);
  }
  std::transform(image.pixels.begin(), image.pixels.end(), image.pixels.begin(), OverWhite);
  return image;
}

std::uint32_t LittleEndian(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = (value << 8) | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

std::vector<std::uint8_t> ReadAllBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, std::strerror(errno));
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) Fail(path, std::strerror(errno));
  return bytes;
}

RasterImage ReadBmp(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadAllBytes(path);
  if (bytes.size() < 54 || bytes[0] != 'B' || bytes[1] != 'M') Fail(path, "not a BMP file");
  const std::uint32_t dataAt = LittleEndian(bytes, 10, 4);
  const auto width = static_cast<std::int32_t>(LittleEndian(bytes, 18, 4));
  const auto rawHeight = static_cast<std::int32_t>(LittleEndian(bytes, 22, 4));
  const std::uint32_t bits = LittleEndian(bytes, 28, 2);
  const std::uint32_t compression = LittleEndian(bytes, 30, 4);
  if ((bits != 24 && bits != 32) || (compression != 0 && !(compression == 3 && bits == 32))) {
    Fail(path, "only uncompressed 24- and 32-bit BMP files are read");
  }
  const std::int64_t height = rawHeight < 0 ? -std::int64_t{rawHeight} : rawHeight;
  if (width <= 0 || height == 0 || width > kMostSide || height > kMostSide) {
    Fail(path, "the picture's size is not usable");
  }
  const std::size_t bytesPerPixel = bits / 8;
  const std::size_t stride = (static_cast<std::size_t>(width) * bytesPerPixel + 3) / 4 * 4;
  if (dataAt > bytes.size() ||
      (bytes.size() - dataAt) / stride < static_cast<std::size_t>(height)) {
    Fail(path, "the file ends before its pixels do");
  }
  RasterImage image{width, static_cast<int>(height), {}};
  image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < image.height; ++y) {
    const int row = rawHeight < 0 ? y : image.height - 1 - y;  // bottom-up unless negative
    const std::size_t at = dataAt + static_cast<std::size_t>(row) * stride;
    for (int x = 0; x < width; ++x) {
      const std::uint32_t bgr =
          LittleEndian(bytes, at + static_cast<std::size_t>(x) * bytesPerPixel, 3);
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

RasterImage ReadPictureFile(const std::string& path) {
  return LowerSuffixOf(path) == "png" ? ReadPng(path) : ReadBmp(path);
}

}  // namespace zelva::batch
