#include "render/png_encoder.h"

#include <png.h>

#include <array>

#include "common/exception.h"

namespace zelva::render {

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void FailEncoding(png_structp, png_const_charp message) {
  throw Exception(std::string("PNG encoding failed: ") + message);
}

void WriteRows(png_structp png, const DrawingSurface& surface) {
  std::array<png_byte, DrawingSurface::kWidth * 3> row{};
  for (int y = 0; y < DrawingSurface::kHeight; ++y) {
    const std::uint32_t* words = surface.Pixels() + std::size_t{DrawingSurface::kWidth} *
                                                        static_cast<std::size_t>(y);
    for (std::size_t x = 0; x < DrawingSurface::kWidth; ++x) {
      row[3 * x] = static_cast<png_byte>(words[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(words[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(words[x]);
    }
    png_write_row(png, row.data());
  }
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const DrawingSurface& surface) {
  std::vector<std::uint8_t> bytes;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, FailEncoding, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (info == nullptr) {
    png_destroy_write_struct(&png, nullptr);
    throw Exception("Out of memory while encoding PNG");
  }
  try {
    png_set_write_fn(png, &bytes, AppendToVector, nullptr);
    png_set_IHDR(png, info, DrawingSurface::kWidth, DrawingSurface::kHeight, 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    WriteRows(png, surface);
    png_write_end(png, nullptr);
  } catch (...) {
    png_destroy_write_struct(&png, &info);
    throw;
  }
  png_destroy_write_struct(&png, &info);
  return bytes;
}

}  // namespace zelva::render
