/*
 * Builds a line in a fixed buffer: the constructor copies the call's name, and each Then appends a
 * space and a number. Both leave a newline just past size_, outside the counted text, where
 * TextAndNewline picks it up.
 */
#include "canvas/trace_line.h"

#include <charconv>

namespace zelva::canvas {

TraceLine::TraceLine(std::string_view name) : size_(name.size()) {
  name.copy(text_.data(), name.size());
  text_[size_] = '\n';
}

TraceLine& TraceLine::Then(std::int64_t number) {
  // The space overwrites the newline of the step before, and to_chars is denied the last byte to
  // leave room for a new one. The longest ellipse takes 7 + 4 * 12 = 55 characters.
  text_[size_++] = ' ';
  const auto end = std::to_chars(text_.data() + size_, text_.data() + text_.size() - 1, number);
  size_ = static_cast<std::size_t>(end.ptr - text_.data());
  text_[size_] = '\n';
  return *this;
}

TraceLine TraceLine::PenStyle(TPenStyle style) {
  return TraceLine(style == TPenStyle::psSolid ? "pen-style solid" : "pen-style clear");
}

TraceLine TraceLine::PenWidth(std::int32_t width) {
  return TraceLine("pen-width").Then(width);
}

TraceLine TraceLine::PenColour(TColor colour) {
  return TraceLine("pen-colour").Then(colour);
}

TraceLine TraceLine::MoveTo(std::int32_t x, std::int32_t y) {
  return TraceLine("move-to").Then(x).Then(y);
}

TraceLine TraceLine::LineTo(std::int32_t x, std::int32_t y) {
  return TraceLine("line-to").Then(x).Then(y);
}

TraceLine TraceLine::Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  return TraceLine("ellipse").Then(x1).Then(y1).Then(x2).Then(y2);
}

TraceLine TraceLine::Yield() {
  return TraceLine("yield");
}

}  // namespace zelva::canvas
