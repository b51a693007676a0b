#include "scripts_test_support.h"

#include <sstream>

namespace zelva::testing {

namespace {

std::string Line(const char* name, std::initializer_list<std::int64_t> numbers) {
  std::ostringstream line;
  line << name;
  for (std::int64_t number : numbers) line << ' ' << number;
  return line.str();
}

}  // namespace

void RecordingCanvas::SetPenStyle(TPenStyle style) {
  calls.push_back(style == TPenStyle::psSolid ? "pen-style solid" : "pen-style clear");
}

void RecordingCanvas::SetPenWidth(std::int32_t width) {
  calls.push_back(Line("pen-width", {width}));
  if (width >= 0) width_ = width;
}

void RecordingCanvas::SetPenColour(TColor colour) {
  std::ostringstream line;
  line << "pen-colour 0x" << std::hex << colour;
  calls.push_back(line.str());
}

void RecordingCanvas::MovePenTo(std::int32_t x, std::int32_t y) {
  calls.push_back(Line("move-to", {x, y}));
}

void RecordingCanvas::DrawLineTo(std::int32_t x, std::int32_t y) {
  calls.push_back(Line("line-to", {x, y}));
}

void RecordingCanvas::DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2) {
  calls.push_back(Line("ellipse", {x1, y1, x2, y2}));
}

}  // namespace zelva::testing
