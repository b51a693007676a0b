#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "scripts/script_normaliser.h"
#include "surface/drawing_surface.h"

namespace zelva {

// The surface operations a replay makes, so that a replay can be drawn,
// recorded or traced.
class TurtleCanvas {
 public:
  virtual ~TurtleCanvas() = default;
  virtual void SetPenStyle(TPenStyle style) = 0;
  virtual void SetPenWidth(std::int32_t width) = 0;
  virtual std::int32_t GetPenWidth() const = 0;
  virtual void SetPenColour(TColor colour) = 0;
  virtual void MovePenTo(std::int32_t x, std::int32_t y) = 0;
  virtual void DrawLineTo(std::int32_t x, std::int32_t y) = 0;
  virtual void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) = 0;
};

// Draws a replay straight onto a DrawingSurface.
class SurfaceCanvas final : public TurtleCanvas {
 public:
  explicit SurfaceCanvas(DrawingSurface& surface) : surface_(surface) {}
  void SetPenStyle(TPenStyle style) override { surface_.SetPenStyle(style); }
  void SetPenWidth(std::int32_t width) override { surface_.SetPenWidth(width); }
  std::int32_t GetPenWidth() const override { return surface_.GetPenWidth(); }
  void SetPenColour(TColor colour) override { surface_.SetPenColour(colour); }
  void MovePenTo(std::int32_t x, std::int32_t y) override { surface_.MovePenTo(x, y); }
  void DrawLineTo(std::int32_t x, std::int32_t y) override { surface_.DrawLineTo(x, y); }
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    surface_.DrawEllipse(x1, y1, x2, y2);
  }

 private:
  DrawingSurface& surface_;
};

struct ReplayHooks {
  std::function<std::int32_t()> ReadMoveLimit;  // asked before every dispatch
  std::function<void()> YieldToWindow;          // called after every forward move
};

// Replays the command file from its start. commandCount is read afresh
// before every dispatch. Throws zelva::Exception when the command file cannot
// be opened and the replay would read from it.
void Replay(bool MarkLastMove, TurtleCanvas& canvas, const std::int32_t& commandCount,
            const ReplayHooks& hooks, const std::string& commandFile = kCommandFileName);

}  // namespace zelva
