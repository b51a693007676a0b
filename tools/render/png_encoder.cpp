#include <png.h>

#include "common/exception.h"
#include "render/picture_encoders.h"

namespace zelva::render {

namespace {

// libpng's simplified writer takes whole rows of red, green and blue bytes.
std::vector<png_byte> RgbBytesOf(const RasterImage& image) {
  std::vector<png_byte> rgb(image.pixels.size() * 3);
  png_byte* out = rgb.data();
  for (const std::uint32_t word : image.pixels) {
    *out++ = static_cast<png_byte>(word >> 16);
    *out++ = static_cast<png_byte>(word >> 8);
    *out++ = static_cast<png_byte>(word);
  }
  return rgb;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const RasterImage& image) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB;
  // zlib's fastest level halves the time of a render (compression was most of
  // it) for files about a sixth larger; a batch of a class's scripts feels it.
  png.flags = PNG_IMAGE_FLAG_FAST;
  const std::vector<png_byte> rgb = RgbBytesOf(image);
  // The simplified API reports the size it needs when the buffer is short;
  // the bound given by libpng is always enough, so one pass suffices.
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::vector<std::uint8_t> bytes(size);
  if (png_image_write_to_memory(&png, bytes.data(), &size, 0, rgb.data(), 0, nullptr) == 0) {
    throw Exception(std::string("PNG encoding failed: ") + png.message);
  }
  bytes.resize(size);
  return bytes;
}

std::vector<std::uint8_t> EncodePngPicture(RenderInput& input) {
  return EncodePng(RasterPictureOf(input));
}

}  // namespace zelva::render
