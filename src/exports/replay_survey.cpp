/*
 * Runs a replay against a canvas that draws nothing and notes only what the replay asks for. Pen
 * colours go straight into the survey's set through a reference, and the move callback overwrites
 * the count, so the last number reported stays.
 */
#include "exports/replay_survey.h"

namespace zelva::exports {

namespace {

class SurveyCanvas final : public canvas::TurtleCanvas {
 public:
  SurveyCanvas(std::set<canvas::TColor>& colours, std::size_t mostColours)
      : colours_(colours), mostColours_(mostColours) {}
  void SetPenStyle(canvas::TPenStyle) override {}
  void SetPenWidth(std::int32_t width) override {
    if (width >= 0) width_ = width;
  }
  std::int32_t GetPenWidth() const override { return width_; }
  void SetPenColour(canvas::TColor colour) override {
    // Tested before inserting, so a limit of 256 lets the set grow to 257 and no further.
    if (colours_.size() <= mostColours_) colours_.insert(colour);
  }
  void MovePenTo(std::int32_t, std::int32_t) override {}
  void DrawLineTo(std::int32_t, std::int32_t) override {}
  void DrawEllipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}

 private:
  std::set<canvas::TColor>& colours_;
  std::size_t mostColours_;
  std::int32_t width_ = 0;  // a cleared surface's
};

}  // namespace

ReplaySurvey SurveyReplay(const scripts::ScriptSession& session, std::size_t mostColours) {
  ReplaySurvey survey;
  survey.colours = {canvas::clWhite, canvas::clBlack};
  SurveyCanvas canvas(survey.colours, mostColours);
  session.ReplayAsAsked(canvas, [&survey](std::int32_t moves) { survey.moves = moves; });
  return survey;
}

}  // namespace zelva::exports
