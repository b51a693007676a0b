/*
 * Picks the format of an output file from one constant table, whose row supplies the encoder that
 * makes the bytes. The lookups, the lists in the error messages and the usage text walk that same
 * table, so a new row reaches them all. The rows hold views rather than text of their own, which
 * is why the suffix lists and help texts are constants beside the table.
 */
#include "render/picture_formats.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "exports/export_formats.h"
#include "image/raster_codecs.h"
#include "render/picture_size_text.h"
#include "render/usage_error.h"

namespace zelva::render {

// The encoders of the table, one file each (<name>_encoder.cpp): a new
// format is its encoder's file and its line here, or, for a file the core
// writes, its line in the core's table of exports and here.
std::vector<std::uint8_t> EncodeBmpPicture(RenderInput& input);
std::vector<std::uint8_t> EncodePngPicture(RenderInput& input);
std::vector<std::uint8_t> EncodePdfPicture(RenderInput& input);
std::vector<std::uint8_t> EncodeGifPicture(RenderInput& input);

namespace {

// A file the core writes whole: the vector page's options are the export's.
template <const exports::CoreExport& Export>
std::vector<std::uint8_t> EncodeCoreExport(RenderInput& input) {
  // The option is negative while the export expects a positive flag, hence the negation:
  // --no-background passes false.
  const std::string bytes = Export.write(input.Session(), {!input.Options().noBackground});
  return {bytes.begin(), bytes.end()};
}

// A row keeps only a span of its suffixes, so the array behind it needs a name and static storage;
// a temporary would leave the span dangling.
constexpr std::array<std::string_view, 1> kPdfSuffixes{"pdf"};
constexpr std::array<std::string_view, 1> kGifSuffixes{"gif"};

constexpr ConstantText kSvgHelp =
    WithPictureSize("the drawing as vectors, ", " user units (see --no-background)");
constexpr ConstantText kPdfHelp =
    WithPictureSize("the drawing as vectors on one ", " point page (see --no-background)");

// The order of the rows is the order shown in the usage text and the error messages, and the first
// row that matches wins a lookup.
constexpr std::array kFormats{
    // The raster formats: the window's and the picture reader's codecs.
    PictureFormat{image::kBmpCodec.name, image::kBmpCodec.suffixes, EncodeBmpPicture,
                  "32-bit BMP, byte for byte what the window saves", FormatKind::kRaster},
    PictureFormat{image::kPngCodec.name, image::kPngCodec.suffixes, EncodePngPicture,
                  "PNG with exactly the same pixels", FormatKind::kRaster},
    PictureFormat{exports::kSvgExport.name, exports::kSvgExport.suffixes,
                  EncodeCoreExport<exports::kSvgExport>, kSvgHelp.View(), FormatKind::kVector},
    PictureFormat{"pdf", kPdfSuffixes, EncodePdfPicture, kPdfHelp.View(), FormatKind::kVector},
    PictureFormat{"gif", kGifSuffixes, EncodeGifPicture,
                  "the drawing growing, looping (see --every, --delay, --hold, --mark)",
                  FormatKind::kAnimation},
};

// Takes both ends of both ranges, so texts of different length are unequal: "gi" does not match
// "gif". The casts are needed because std::tolower is undefined for negative char values.
bool SameLetters(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

const PictureFormat* FindByName(std::string_view name) {
  for (const PictureFormat& format : kFormats) {
    if (SameLetters(format.name, name)) return &format;
  }
  return nullptr;
}

const PictureFormat* FindBySuffix(std::string_view suffix) {
  for (const PictureFormat& format : kFormats) {
    for (std::string_view known : format.suffixes) {
      if (SameLetters(known, suffix)) return &format;
    }
  }
  return nullptr;
}

std::string KnownNames() {
  std::string names;
  for (const PictureFormat& format : kFormats)
    names += (names.empty() ? "" : ", ") + std::string(format.name);
  return names;
}

std::string KnownSuffixes() {
  std::string suffixes;
  for (const PictureFormat& format : kFormats) {
    for (std::string_view suffix : format.suffixes) {
      // The dot is part of the separator, so two suffixes read ".pdf, .gif".
      suffixes += (suffixes.empty() ? "." : ", .") + std::string(suffix);
    }
  }
  return suffixes;
}

}  // namespace

std::span<const PictureFormat> PictureFormats() {
  return kFormats;
}

const PictureFormat& ChooseFormat(const std::string& outputPath, const std::string& formatName) {
  if (!formatName.empty()) {
    // A forced name is final: an unknown one throws instead of falling back to the suffix, and a
    // known one also decides the format for "-".
    if (const PictureFormat* format = FindByName(formatName)) return *format;
    throw UsageError("unknown format '" + formatName + "' (known: " + KnownNames() + ")");
  }
  // The two defaults are dereferenced unchecked, so the table must keep rows named "png" and
  // "bmp".
  if (outputPath == "-") return *FindByName("png");
  const std::string_view suffix = image::FileSuffixOf(outputPath);
  if (suffix.empty()) return *FindByName("bmp");
  if (const PictureFormat* format = FindBySuffix(suffix)) return *format;
  throw UsageError(outputPath + ": unknown picture suffix ." + std::string(suffix) +
                   " (known: " + KnownSuffixes() + "; or choose one with --format)");
}

std::string FormatUsageLines() {
  std::string lines;
  for (const PictureFormat& format : kFormats) {
    std::string suffixes;
    for (std::string_view suffix : format.suffixes) suffixes += " ." + std::string(suffix);
    std::string line = "  " + std::string(format.name) + suffixes;
    // Pads the line to 18 characters so that the help texts line up, or adds a single space when
    // it is already that long. "  pdf .pdf" has 10 characters and gets 8 spaces.
    line.resize(std::max<std::size_t>(line.size() + 1, 18), ' ');
    lines += line + std::string(format.help) + "\n";
  }
  return lines;
}

}  // namespace zelva::render
