#include "image/png_codec.h"

#include <png.h>

#include <algorithm>
#include <limits>
#include <string>
#include <unordered_map>

namespace zelva::image {

namespace {

// libpng's simplified writer takes whole rows of red, green and blue bytes.
std::vector<png_byte> RgbBytesOf(const Image& image) {
  std::vector<png_byte> rgb(image.pixels.size() * 3);
  png_byte* out = rgb.data();
  for (const std::uint32_t word : image.pixels) {
    *out++ = static_cast<png_byte>(word >> 16);
    *out++ = static_cast<png_byte>(word >> 8);
    *out++ = static_cast<png_byte>(word);
  }
  return rgb;
}

// Frees what libpng holds for a read that ends early (a refused size).
class PngRead {
 public:
  PngRead() { png_.version = PNG_IMAGE_VERSION; }
  ~PngRead() { png_image_free(&png_); }
  PngRead(const PngRead&) = delete;
  PngRead& operator=(const PngRead&) = delete;
  png_image& Png() { return png_; }

 private:
  png_image png_{};
};

// libpng's reason, as its file reader words it: a file that ends early has
// always been reported as "Read Error", which its memory reader words otherwise.
[[noreturn]] void Fail(const png_image& png) {
  const std::string message = png.message;
  throw ImageError(message == "read beyond end of data" ? "Read Error" : message);
}

// A palette picture is read as its colour numbers and its palette, so that a
// number past the palette is refused rather than drawn in a colour libpng
// makes up.
void ReadThroughPalette(png_image& png, Image& image) {
  png.format = PNG_FORMAT_BGRA_COLORMAP;  // each entry, in memory, a word 0xAARRGGBB
  std::vector<std::uint8_t> numbers(image.pixels.size());
  std::vector<std::uint32_t> palette(PNG_MAX_PALETTE_LENGTH);
  if (png_image_finish_read(&png, nullptr, numbers.data(), 0, palette.data()) == 0) Fail(png);
  const std::size_t colours = png.colormap_entries;
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    if (numbers[i] >= colours) throw PixelPastPalette(colours);
    image.pixels[i] = palette[numbers[i]];
  }
}

// Each pixel's number in the palette of the picture's colours (the top
// byte of the words is not kept), in the order they first appear; false
// when there are more than 256.
bool NumberColours(const Image& image, std::vector<std::uint32_t>& palette,
                   std::vector<png_byte>& numbers) {
  std::unordered_map<std::uint32_t, png_byte> numberOf;
  numbers.resize(image.pixels.size());
  std::uint32_t last = 0;
  png_byte lastNumber = 0;
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t colour = image.pixels[i] & 0xFFFFFFu;
    // Drawings are runs of one colour: most pixels are the last one's.
    if (i == 0 || colour != last) {
      const auto [at, added] = numberOf.try_emplace(colour, static_cast<png_byte>(palette.size()));
      if (added) {
        if (palette.size() == PNG_MAX_PALETTE_LENGTH) return false;
        palette.push_back(colour);
      }
      last = colour;
      lastNumber = at->second;
    }
    numbers[i] = lastNumber;
  }
  return true;
}

int SideOf(png_uint_32 side) {
  return static_cast<int>(std::min<png_uint_32>(side, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Image& image) {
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
    throw common::Exception(std::string("PNG encoding failed: ") + png.message);
  }
  bytes.resize(size);
  return bytes;
}

std::vector<std::uint8_t> EncodeIndexedPng(const Image& image) {
  std::vector<std::uint32_t> palette;
  std::vector<png_byte> numbers;
  if (!NumberColours(image, palette, numbers)) return EncodePng(image);
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.width = static_cast<png_uint_32>(image.width);
  png.height = static_cast<png_uint_32>(image.height);
  png.format = PNG_FORMAT_RGB_COLORMAP;
  png.colormap_entries = static_cast<png_uint_32>(palette.size());
  std::vector<png_byte> colourMap;
  for (const std::uint32_t word : palette) {
    colourMap.insert(colourMap.end(),
                     {static_cast<png_byte>(word >> 16), static_cast<png_byte>(word >> 8),
                      static_cast<png_byte>(word)});
  }
  png_alloc_size_t size = PNG_IMAGE_PNG_SIZE_MAX(png);
  std::vector<std::uint8_t> bytes(size);
  if (png_image_write_to_memory(&png, bytes.data(), &size, 0, numbers.data(), 0,
                                colourMap.data()) == 0) {
    throw common::Exception(std::string("PNG encoding failed: ") + png.message);
  }
  bytes.resize(size);
  return bytes;
}

Image DecodePng(const EncodedBytes& bytes, const ImageSizeCheck& checkSize) {
  const std::vector<std::uint8_t> file = bytes.Read(0, static_cast<std::size_t>(bytes.Size()));
  PngRead read;
  png_image& png = read.Png();
  if (png_image_begin_read_from_memory(&png, file.data(), file.size()) == 0) Fail(png);
  const bool hasPalette = (png.format & PNG_FORMAT_FLAG_COLORMAP) != 0;
  if (checkSize) checkSize(SideOf(png.width), SideOf(png.height));
  Image image{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  image.pixels.resize(static_cast<std::size_t>(png.width) * png.height);
  if (hasPalette) {
    ReadThroughPalette(png, image);
  } else {
    png.format = PNG_FORMAT_BGRA;  // in memory, the words 0xAARRGGBB
    if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) Fail(png);
  }
  std::transform(image.pixels.begin(), image.pixels.end(), image.pixels.begin(), OverWhite);
  return image;
}

}  // namespace zelva::image
