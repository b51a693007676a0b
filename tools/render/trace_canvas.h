#pragma once

#include <cstdio>

#include "scripts/replay_engine.h"

namespace zelva::render {

// Passes every call on to another canvas and writes it as one line of text,
// so that a replay's calls can be compared with a golden trace.
class TraceCanvas final : public TurtleCanvas {
 public:
  TraceCanvas(TurtleCanvas& target, std::FILE* out) : target_(target), out_(out) {}

  void SetPenStyle(TPenStyle style) override;
  void SetPenWidth(std::int32_t width) override;
  std::int32_t GetPenWidth() const override { return target_.GetPenWidth(); }
  void SetPenColour(TColor colour) override;
  void MovePenTo(std::int32_t x, std::int32_t y) override;
  void DrawLineTo(std::int32_t x, std::int32_t y) override;
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;
  void Yield();

 private:
  TurtleCanvas& target_;
  std::FILE* out_;
};

}  // namespace zelva::render
