/*
 * Replays the drawing onto a canvas that draws nothing, to learn its pen colours and its number of
 * moves. The canvas writes the colours straight into the survey's own set, while the moves arrive
 * through the callback.
 */
#include "render/replay_survey.h"

namespace zelva::render {

namespace {

class SurveyCanvas final : public TurtleCanvas {
 public:
  explicit SurveyCanvas(std::set<TColor>& colours) : colours_(colours) {}
  void SetPenStyle(TPenStyle) override {}
  void SetPenWidth(std::int32_t width) override {
    // A negative width leaves the one before it in force.
    if (width >= 0) width_ = width;
  }
  std::int32_t GetPenWidth() const override { return width_; }
  void SetPenColour(TColor colour) override { colours_.insert(colour); }
  void MovePenTo(std::int32_t, std::int32_t) override {}
  void DrawLineTo(std::int32_t, std::int32_t) override {}
  void DrawEllipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}

 private:
  std::set<TColor>& colours_;
  std::int32_t width_ = 0;  // a cleared surface's
};

}  // namespace

ReplaySurvey SurveyReplay(RenderInput& input) {
  ReplaySurvey survey;
  // White and black count even when no pen uses them.
  survey.colours = {clWhite, clBlack};
  SurveyCanvas canvas(survey.colours);
  input.ReplayAsAsked(canvas, [&survey](std::int32_t moves) { survey.moves = moves; });
  return survey;
}

}  // namespace zelva::render
