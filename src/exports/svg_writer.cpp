/*
 * Builds an SVG document as one growing string. The constructor writes the header and opens a
 * group whose attributes the paths inherit; MoveTo and LineTo gather path data apart from the
 * document until StrokePath writes it out with its colour and width. Finish closes the group and
 * hands the string over, so it comes last and once. SvgOf drives all this by replaying a session
 * through a VectorDrawing.
 */
#include "exports/svg_writer.h"

#include <cmath>
#include <cstdint>

#include "canvas/picture_size.h"
#include "exports/vector_drawing.h"

namespace zelva::exports {

namespace {

// "#rrggbb" of a colour 0x00BBGGRR.
std::string ColourText(canvas::TColor colour) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text = "#";
  // Red sits in the lowest byte and is written first: 0x00FF8000 becomes #0080ff.
  for (const int shift : {0, 8, 16}) {
    const unsigned channel = (colour >> shift) & 0xFFu;
    text += kDigits[channel >> 4];
    text += kDigits[channel & 0xFu];
  }
  return text;
}

// Millionths of a unit: far finer than any renderer's coverage, and every
// coordinate of the page (at most a few million units out) fits.
constexpr long double kSteps = 1e6L;

// The value to the nearest millionth, without trailing zeros, with a dot
// whatever the locale.
void Append(std::string& out, long double value) {
  const long double scaled = std::round(std::fabs(value) * kSteps);
  auto steps = static_cast<std::uint64_t>(scaled);
  // A value that rounds to zero gets no sign, so -0.0000001 is written as 0.
  if (value < 0 && steps != 0) out += '-';
  out += std::to_string(steps / 1000000);
  steps %= 1000000;
  if (steps == 0) return;
  std::string fraction = std::to_string(steps);
  // Restores the leading zeros that to_string drops: 2.05 leaves 50000 steps, padded to 050000 and
  // then trimmed to 05.
  fraction.insert(0, 6 - fraction.size(), '0');
  fraction.erase(fraction.find_last_not_of('0') + 1);
  out += '.';
  out += fraction;
}

std::string PageRect(canvas::TColor colour) {
  return "<rect width=\"" + std::to_string(canvas::kPictureSize.width) + "\" height=\"" +
         std::to_string(canvas::kPictureSize.height) + "\" fill=\"" + ColourText(colour) +
         "\" stroke=\"none\"/>\n";
}

}  // namespace

SvgWriter::SvgWriter(bool background) {
  const std::string width = std::to_string(canvas::kPictureSize.width);
  const std::string height = std::to_string(canvas::kPictureSize.height);
  svg_ = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + width + "\" height=\"" + height +
         "\" viewBox=\"0 0 " + width + " " + height + "\">\n";
  if (background) svg_ += PageRect(canvas::clWhite);
  svg_ += "<g fill=\"none\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
}

void SvgWriter::FillPage(canvas::TColor colour) {
  svg_ += PageRect(colour);
}

void SvgWriter::MoveTo(PagePoint at) {
  Point('M', at);
}

void SvgWriter::LineTo(PagePoint to) {
  Point('L', to);
}

void SvgWriter::StrokePath(canvas::TColor colour, long double width) {
  svg_ += "<path d=\"";
  svg_ += path_;
  svg_ += "\" stroke=\"" + ColourText(colour) + "\" stroke-width=\"";
  Number(width);
  svg_ += "\"/>\n";
  // Emptied so that the next path does not repeat these points.
  path_.clear();
}

void SvgWriter::Ellipse(PagePoint centre, double halfWidth, double halfHeight, bool outlined,
                        canvas::TColor colour, long double width) {
  svg_ += "<ellipse cx=\"";
  Number(centre.x);
  svg_ += "\" cy=\"";
  Number(centre.y);
  svg_ += "\" rx=\"";
  Number(halfWidth);
  svg_ += "\" ry=\"";
  Number(halfHeight);
  svg_ += "\" fill=\"#ffffff\"";
  // Without a stroke attribute nothing is outlined, since the group sets no stroke colour either.
  if (outlined) {
    svg_ += " stroke=\"" + ColourText(colour) + "\" stroke-width=\"";
    Number(width);
    svg_ += "\"";
  }
  svg_ += "/>\n";
}

std::string SvgWriter::Finish() {
  svg_ += "</g>\n</svg>\n";
  return std::move(svg_);
}

void SvgWriter::Number(long double value) {
  Append(svg_, value);
}

void SvgWriter::Point(char command, PagePoint at) {
  // The letter also separates this point from the one before, as in M1.5 2L3 4.
  path_ += command;
  Append(path_, at.x);
  path_ += ' ';
  Append(path_, at.y);
}

std::string SvgOf(const scripts::ScriptSession& session, bool background) {
  SvgWriter writer(background);
  VectorDrawing drawing(writer);
  session.ReplayAsAsked(drawing);
  // Strokes the last open path, which must land inside the group before the writer closes it.
  drawing.Finish();
  return writer.Finish();
}

}  // namespace zelva::exports
