#pragma once

#include <array>
#include <span>
#include <string_view>

#include "image/bmp_codec.h"
#include "image/image_codec.h"
#include "image/png_codec.h"

namespace zelva::image {

// One raster format that zelva reads and writes: the window's save, the
// picture reader and zelva-render's raster formats take their names,
// suffixes and codecs from this table.
struct RasterCodec {
  std::string_view name;                       // as --format takes it
  std::span<const std::string_view> suffixes;  // without the dot, matched in any case
  ImageEncoder encode;
  ImageDecoder decode;
};

inline constexpr std::array<std::string_view, 2> kBmpSuffixes{"bmp", "dib"};
inline constexpr std::array<std::string_view, 1> kPngSuffixes{"png"};

// BMP first: the window's own format, and what a name without a known
// suffix is saved and read as.
inline constexpr std::array kRasterCodecs{
    RasterCodec{"bmp", kBmpSuffixes, EncodeBmp, DecodeBmp},
    RasterCodec{"png", kPngSuffixes, EncodePng, DecodePng},
};

inline constexpr const RasterCodec& kBmpCodec = kRasterCodecs[0];
inline constexpr const RasterCodec& kPngCodec = kRasterCodecs[1];

// The text after the last dot of the file's own name; empty when there is
// none or the name only starts with a dot (".png" is a hidden file, not a
// PNG).
std::string_view FileSuffixOf(std::string_view path);

// The codec whose suffix is `suffix` (without the dot, in any case), or
// nullptr when the table has none.
const RasterCodec* RasterCodecOfSuffix(std::string_view suffix);

// The codec of the suffix of `path`, BMP when it names none in the table.
const RasterCodec& RasterCodecOfName(std::string_view path);

}  // namespace zelva::image
