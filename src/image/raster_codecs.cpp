/*
 * Picks a codec from a file's name by cutting off the suffix and searching kRasterCodecs in table
 * order, with BMP as the fallback.
 */
#include "image/raster_codecs.h"

#include <algorithm>
#include <cctype>

namespace zelva::image {

namespace {

bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    // Plain char may be signed, and tolower is undefined for negative values other than EOF, hence
    // the casts.
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

std::string_view FileSuffixOf(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  // Dots in directories must not count: "v1.2/cat" gives "cat", which has no suffix.
  const std::string_view name = slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

const RasterCodec* RasterCodecOfSuffix(std::string_view suffix) {
  for (const RasterCodec& codec : kRasterCodecs) {
    for (std::string_view known : codec.suffixes) {
      if (SameLetters(known, suffix)) return &codec;
    }
  }
  return nullptr;
}

const RasterCodec& RasterCodecOfName(std::string_view path) {
  const RasterCodec* codec = RasterCodecOfSuffix(FileSuffixOf(path));
  return codec != nullptr ? *codec : kBmpCodec;
}

}  // namespace zelva::image
