#include <string>

#include "render/gif_writer.h"
#include "render/render_input.h"
#include "render/replay_survey.h"
#include "render/step_picture.h"
#include "surface/surface_canvas.h"

namespace zelva::render {

namespace {

constexpr std::int32_t kMostDefaultFrames = 150;
constexpr std::int32_t kDefaultDelayMs = 40;
constexpr std::int32_t kDefaultHoldMs = 2000;

struct FramePlan {
  std::int32_t every;  // forward moves per frame
  int delay;           // hundredths of a second
  int hold;
};

int Centiseconds(std::int32_t milliseconds) {
  return (milliseconds + 5) / 10;
}

FramePlan PlanFrames(const RenderOptions& options, std::int32_t moves) {
  const std::int32_t spread = moves / kMostDefaultFrames + (moves % kMostDefaultFrames != 0);
  return {options.framesEvery.value_or(std::max(spread, std::int32_t{1})),
          Centiseconds(options.frameDelayMs.value_or(kDefaultDelayMs)),
          Centiseconds(options.holdMs.value_or(kDefaultHoldMs))};
}

// Adds frames to the writer and counts them for the progress line.
class FrameSink {
 public:
  FrameSink(GifWriter& writer, const RenderInput& input) : writer_(writer), input_(input) {}
  void Add(const DrawingSurface& picture, int delay) {
    writer_.AddFrame(picture.Pixels(), delay);
    input_.ReportFrames(++frames_);
  }

 private:
  GifWriter& writer_;
  const RenderInput& input_;
  std::int64_t frames_ = 0;
};

// Frames of the drawing as it grows: after every `every` moves, and the
// finished picture.
void AddGrowingFrames(RenderInput& input, const FramePlan& plan, std::int32_t moves,
                      FrameSink& sink) {
  DrawingSurface growing;
  growing.ClearSurface();
  SurfaceCanvas canvas(growing);
  input.Replay(canvas, {input.MoveLimit(), false, [&](std::int32_t done) {
                          if (done % plan.every == 0 && done < moves) {
                            sink.Add(growing, plan.delay);
                          }
                        }});
  sink.Add(growing, plan.hold);
}

// Frames as the step button shows them, marker and all: the drawing grows
// without markers and each frame adds its last move and marker to a copy.
void AddStepFrames(RenderInput& input, const FramePlan& plan, std::int32_t moves, FrameSink& sink) {
  DrawingSurface growing;
  growing.ClearSurface();
  auto addStep = [&](std::int32_t move) {
    if (move % plan.every != 0 || move >= moves) return;
    DrawingSurface step = growing;
    DrawStepOnto(step, input, move);
    sink.Add(step, plan.delay);
  };
  addStep(1);
  SurfaceCanvas canvas(growing);
  input.Replay(canvas, {moves, false, [&](std::int32_t done) { addStep(done + 1); }});
  sink.Add(input.FinalPicture(), plan.hold);
}

}  // namespace

std::vector<std::uint8_t> EncodeGifPicture(RenderInput& input) {
  const ReplaySurvey survey = SurveyReplay(input, GifPalette::kMostColours);
  GifPalette palette(survey.colours);
  if (!palette.Exact()) {
    input.Warn("more than 256 colours, more than a GIF holds: mapped to a fixed palette");
  }
  const FramePlan plan = PlanFrames(input.Options(), survey.moves);
  GifWriter writer(DrawingSurface::kWidth, DrawingSurface::kHeight, palette);
  FrameSink sink(writer, input);
  if (input.Options().markLastMove) {
    AddStepFrames(input, plan, survey.moves, sink);
  } else {
    AddGrowingFrames(input, plan, survey.moves, sink);
  }
  return writer.Finish();
}

}  // namespace zelva::render
