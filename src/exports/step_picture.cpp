#include "exports/step_picture.h"

namespace zelva::exports {

namespace {

// Passes calls on to the surface only once `skippedMoves` forward moves have
// gone by; until then it only keeps the pen width that the replay asks for.
class LastMoveCanvas final : public canvas::TurtleCanvas {
 public:
  LastMoveCanvas(surface::DrawingSurface& surface, std::int32_t skippedMoves)
      : surface_(surface), skippedMoves_(skippedMoves) {}

  void MoveDone(std::int32_t moves) { drawing_ = moves >= skippedMoves_; }

  void SetPenStyle(canvas::TPenStyle style) override {
    if (Drawing()) surface_.SetPenStyle(style);
  }
  void SetPenWidth(std::int32_t width) override {
    if (Drawing())
      surface_.SetPenWidth(width);
    else if (width >= 0)
      width_ = width;
  }
  std::int32_t GetPenWidth() const override { return Drawing() ? surface_.GetPenWidth() : width_; }
  void SetPenColour(canvas::TColor colour) override {
    if (Drawing()) surface_.SetPenColour(colour);
  }
  void MovePenTo(std::int32_t x, std::int32_t y) override {
    if (Drawing()) surface_.MovePenTo(x, y);
  }
  void DrawLineTo(std::int32_t x, std::int32_t y) override {
    if (Drawing()) surface_.DrawLineTo(x, y);
  }
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    if (Drawing()) surface_.DrawEllipse(x1, y1, x2, y2);
  }

 private:
  bool Drawing() const { return drawing_ || skippedMoves_ == 0; }

  surface::DrawingSurface& surface_;
  std::int32_t skippedMoves_;
  std::int32_t width_ = 0;  // the width of a cleared surface, where a step starts
  bool drawing_ = false;
};

}  // namespace

void DrawStepOnto(surface::DrawingSurface& surface, const scripts::ScriptSession& session,
                  std::int32_t move) {
  LastMoveCanvas canvas(surface, move - 1);
  session.Replay(canvas,
               {move, true, [&canvas](std::int32_t moves) { canvas.MoveDone(moves); }, true});
}

}  // namespace zelva::exports
