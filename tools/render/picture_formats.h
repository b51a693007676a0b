#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "render/render_input.h"

namespace zelva::render {

// Turns a rendered script into the bytes of one picture file.
using PictureEncoder = std::vector<std::uint8_t> (*)(RenderInput& input);

// Raster pictures are pixels (a storyboard can be written as one); vector
// pages are the drawing's strokes; animations show the drawing growing.
enum class FormatKind { kRaster, kVector, kAnimation };

// One row of the table of formats zelva-render writes.
struct PictureFormat {
  std::string_view name;                       // as given to --format
  std::span<const std::string_view> suffixes;  // matched without regard to case, without the dot
  PictureEncoder encode;
  std::string_view help;  // one line for the usage text
  FormatKind kind;
};

std::span<const PictureFormat> PictureFormats();

// The format forced by `formatName` when given, else the one that the suffix
// of `outputPath` names: BMP when the name has no suffix, PNG for "-"
// (standard output). Throws UsageError, listing the known formats or
// suffixes, when there is none.
const PictureFormat& ChooseFormat(const std::string& outputPath, const std::string& formatName);

// The lines of the usage text that list the formats.
std::string FormatUsageLines();

}  // namespace zelva::render
