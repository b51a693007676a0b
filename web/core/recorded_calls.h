#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "canvas/turtle_canvas.h"

namespace zelva::web {

// Every drawing call of one replay, kept compactly (a line-to costs nine
// bytes), with the end of each forward move marked, so that the picture can
// be drawn a few moves at a time and still receive exactly the calls one
// replay makes. It keeps the pen width as a cleared surface does (a negative
// width is ignored), so the replay onto it asks and gets what it would from
// the surface.
class RecordedCalls final : public canvas::TurtleCanvas {
 public:
  void SetPenStyle(canvas::TPenStyle style) override;
  void SetPenWidth(std::int32_t width) override;
  std::int32_t GetPenWidth() const override { return penWidth_; }
  void SetPenColour(canvas::TColor colour) override;
  void MovePenTo(std::int32_t x, std::int32_t y) override;
  void DrawLineTo(std::int32_t x, std::int32_t y) override;
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  // After every forward move of the replay.
  void EndMove();

  // Passes the calls from `at` on to `canvas` up to the end of the next
  // `moves` forward moves, or to the last call; returns where it stopped
  // and adds the moves passed to `movesDone`.
  std::size_t Play(std::size_t at, std::int32_t moves, canvas::TurtleCanvas& canvas,
                   std::int32_t& movesDone) const;
  std::size_t End() const { return bytes_.size(); }

 private:
  enum class Op : std::uint8_t { kPenStyle, kPenWidth, kPenColour, kMoveTo, kLineTo, kEllipse,
                                 kEndMove };
  void Put(Op op, std::initializer_list<std::int32_t> numbers);
  std::int32_t Number(std::size_t& at) const;
  void PlayOne(Op op, std::size_t& at, canvas::TurtleCanvas& canvas) const;

  std::vector<std::uint8_t> bytes_;
  std::int32_t penWidth_ = 0;  // a cleared surface's pen
};

}  // namespace zelva::web
