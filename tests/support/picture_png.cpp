#include "picture_png.h"

#include <png.h>

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <vector>

namespace zelva::testing {

namespace {

[[noreturn]] void Fail(const char* action, const std::string& path, const png_image& png) {
  throw std::runtime_error(std::string(action) + " " + path + ": " + png.message);
}

png_image RgbImage(int width, int height) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  png.format = PNG_FORMAT_RGB;
  png.width = static_cast<png_uint_32>(width);
  png.height = static_cast<png_uint_32>(height);
  return png;
}

}  // namespace

Picture ReadPng(const std::string& path) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&png, path.c_str()) == 0) Fail("cannot read", path, png);
  png.format = PNG_FORMAT_RGB;
  std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(png));
  if (png_image_finish_read(&png, nullptr, rgb.data(), 0, nullptr) == 0) {
    Fail("cannot decode", path, png);
  }
  Picture picture{static_cast<int>(png.width), static_cast<int>(png.height), {}};
  picture.words.reserve(rgb.size() / 3);
  for (std::size_t i = 0; i + 2 < rgb.size(); i += 3) {
    picture.words.push_back(0xFF000000u | std::uint32_t{rgb[i]} << 16 |
                            std::uint32_t{rgb[i + 1]} << 8 | rgb[i + 2]);
  }
  return picture;
}

void WritePng(const std::string& path, const Picture& picture) {
  std::vector<std::uint8_t> rgb;
  rgb.reserve(picture.words.size() * 3);
  for (const std::uint32_t word : picture.words) {
    rgb.push_back(static_cast<std::uint8_t>(word >> 16));
    rgb.push_back(static_cast<std::uint8_t>(word >> 8));
    rgb.push_back(static_cast<std::uint8_t>(word));
  }
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
  png_image png = RgbImage(picture.width, picture.height);
  if (png_image_write_to_file(&png, path.c_str(), 0, rgb.data(), 0, nullptr) == 0) {
    Fail("cannot write", path, png);
  }
}

}  // namespace zelva::testing
