/*
 * Moves pictures between PNG files and memory, passing whole files to and from the codec as byte
 * vectors.
 */
#include "picture_png.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "image/png_codec.h"

namespace zelva::testing {

Image ReadPng(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file.is_open()) throw std::runtime_error("cannot read " + path + ": cannot open it");
  const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(file),
                                        std::istreambuf_iterator<char>()};
  try {
    return DecodePng(MemoryBytes(bytes), {});
  } catch (const ImageError& error) {
    // Decoding errors change type here, so that callers need to catch only one and the message
    // names the file.
    throw std::runtime_error("cannot read " + path + ": " + error.what());
  }
}

void WritePng(const std::string& path, const Image& picture) {
  // Encoding comes before the file is opened, so an exception from it leaves an existing file as
  // it was.
  const std::vector<std::uint8_t> bytes = EncodePng(picture);
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) std::filesystem::create_directories(folder);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  // Flushing brings out errors still hidden in the buffer; a failed open or write shows here too.
  if (!file.flush()) throw std::runtime_error("cannot write " + path);
}

}  // namespace zelva::testing
