/*
 * Loads and stores pictures as PNG files, leaving the format to the image codec and adding file
 * access and error texts that name the path.
 */
#include "picture_png.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "image/png_codec.h"

namespace zelva::testing {

image::Image ReadPng(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) throw std::runtime_error("cannot read " + path + ": cannot open it");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  try {
    return image::DecodePng(image::MemoryBytes(bytes), {});
  } catch (const image::ImageError& error) {
    // Callers such as ReadGolden catch std::runtime_error, so codec errors are passed on as that
    // type.
    throw std::runtime_error("cannot read " + path + ": " + error.what());
  }
}

void WritePng(const std::string& path, const image::Image& picture) {
  // Encoding comes before the file is opened and truncated, so an exception there leaves an
  // existing file untouched.
  const std::vector<std::uint8_t> bytes = image::EncodePng(picture);
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Flushing brings out late write errors, and a failed open shows here too.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace zelva::testing
