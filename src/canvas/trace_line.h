#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "canvas/turtle_canvas.h"

namespace zelva::canvas {

// One drawing call as one line of a trace, the text `zelva-render --trace`
// writes: "pen-style solid", "pen-style clear", "pen-width 3",
// "pen-colour 255", "move-to 350 350", "line-to 357 343",
// "ellipse 330 320 370 360", and "yield" after each forward move. Numbers are
// decimal; a colour is its 0x00BBGGRR value. Everything that describes a
// drawing call in words uses these lines. A long replay writes millions of
// them, so a line is built in place, without allocating.
class TraceLine {
 public:
  static TraceLine PenStyle(TPenStyle style);
  static TraceLine PenWidth(std::int32_t width);
  static TraceLine PenColour(TColor colour);
  static TraceLine MoveTo(std::int32_t x, std::int32_t y);
  static TraceLine LineTo(std::int32_t x, std::int32_t y);
  static TraceLine Ellipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2);
  static TraceLine Yield();

  std::string_view Text() const { return {text_.data(), size_}; }
  // The text followed by its newline, as a trace file holds it.
  std::string_view TextAndNewline() const { return {text_.data(), size_ + 1}; }
  std::string String() const { return std::string(Text()); }

 private:
  explicit TraceLine(std::string_view name);
  TraceLine& Then(std::int64_t number);

  // "ellipse" and four numbers of at most 11 characters, spaces and newline.
  std::array<char, 64> text_{};
  std::size_t size_ = 0;
};

}  // namespace zelva::canvas
