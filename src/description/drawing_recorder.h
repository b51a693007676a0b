#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "canvas/turtle_canvas.h"
#include "description/closed_shapes.h"
#include "description/drawing_facts.h"

namespace zelva::description {

// Counts values one by one, up to a bound.
class ValueCounter {
 public:
  void Add(std::uint32_t value);
  CountedValues Counted() const;

 private:
  std::unordered_map<std::uint32_t, std::size_t> index_;
  std::vector<ValueCount> counts_;  // in first-drawn order
  bool more_ = false;
};

// A canvas that draws nothing and records what a replay draws onto it, move
// by move: the facts a description of the picture is made from. It keeps the
// pen width as a cleared surface does (a negative width is ignored), so the
// replay asks and gets what it would from the picture. The turtle marker that
// a marked replay draws over the last move is told apart from the moves, and
// that move's lines are counted at the width the script gave, not widened.
class DrawingRecorder final : public canvas::TurtleCanvas {
 public:
  void SetPenStyle(canvas::TPenStyle style) override {
    penDown_ = style == canvas::TPenStyle::psSolid;
  }
  void SetPenWidth(std::int32_t width) override;
  std::int32_t GetPenWidth() const override { return penWidth_; }
  void SetPenColour(canvas::TColor colour) override { colour_ = colour; }
  void MovePenTo(std::int32_t x, std::int32_t y) override { at_ = {x, y}; }
  void DrawLineTo(std::int32_t x, std::int32_t y) override;
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

  // The facts of everything recorded so far.
  DrawingFacts Facts();

 private:
  struct HeldMove {
    MoveFacts move;
    canvas::TColor colour = canvas::clBlack;
    std::int32_t width = 0;
    std::int32_t widthBefore = 0;  // before the latest width set, which a marker widened
  };
  void Count(const HeldMove& held);

  bool penDown_ = false;
  std::int32_t penWidth_ = 0;  // a cleared surface's pen
  std::int32_t widthBefore_ = 0;
  canvas::TColor colour_ = canvas::clBlack;
  Point at_;
  std::int64_t moves_ = 0;
  // The latest move is held back until the next one (or the end): a marker
  // drawn after it says it was widened.
  std::optional<HeldMove> latest_;
  std::optional<MoveFacts> lastMove_;
  std::optional<TurtleMarker> marker_;
  bool markerPointerNext_ = false;

  std::int64_t lines_ = 0;
  ValueCounter colours_;
  ValueCounter widths_;
  std::optional<InkBox> ink_;
  ClosedShapes shapes_;
};

}  // namespace zelva::description
