#include "scripts_test_support.h"

#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <sstream>

namespace zelva::testing {

void TempDirTest::SetUp() {
  std::string pattern = (std::filesystem::temp_directory_path() / "zelva-scripts-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
}

void TempDirTest::TearDown() {
  std::error_code ignored;
  std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

void TempDirTest::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
  out << bytes;
  ASSERT_TRUE(out.good());
}

std::string TempDirTest::ReadFile(const std::string& name) const {
  std::ifstream in(PathOf(name), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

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
