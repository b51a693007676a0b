/*
 * Turns a script session's replay into timed GIF frames handed to a sink one by one. A first pass
 * over the replay gathers the colours and the number of moves, since the palette and the frame
 * spacing must be settled before the first frame goes out. The session is then replayed onto a
 * surface, and pictures of it are taken at the planned moves, with or without the last move
 * marked. Either way the finished picture comes last, with its own hold time.
 */
#include "exports/gif_animation.h"

#include <algorithm>
#include <memory>

#include "exports/replay_survey.h"
#include "exports/step_picture.h"
#include "surface/surface_canvas.h"

namespace zelva::exports {

namespace {

constexpr std::int32_t kMostDefaultFrames = 150;
constexpr std::int32_t kDefaultDelayMs = 40;
constexpr std::int32_t kDefaultHoldMs = 2000;

struct FramePlan {
  std::int32_t every;  // forward moves per frame
  int delay;           // hundredths of a second
  int hold;
};

// Rounds to the nearest hundredth, halves up: 44 ms gives 4 and 45 ms gives 5, while anything
// below 5 ms gives 0.
int Centiseconds(std::int32_t milliseconds) {
  return (milliseconds + 5) / 10;
}

FramePlan PlanFrames(const GifTiming& timing, std::int32_t moves) {
  // Division rounded up, so the default stays within 150 frames: 301 moves give 2 + 1 = 3 moves
  // per frame. No moves give 0, which the max below raises to 1 because the spacing is later a
  // divisor.
  const std::int32_t spread = moves / kMostDefaultFrames + (moves % kMostDefaultFrames != 0);
  return {timing.framesEvery.value_or(std::max(spread, std::int32_t{1})),
          Centiseconds(timing.frameDelayMs.value_or(kDefaultDelayMs)),
          Centiseconds(timing.holdMs.value_or(kDefaultHoldMs))};
}

// Makes frames of whole pictures and hands them on, counted.
class Frames {
 public:
  Frames(GifFrameSink& sink, const GifPalette& palette)
      : sink_(sink),
        maker_(surface::DrawingSurface::kWidth, surface::DrawingSurface::kHeight, palette) {
    // The sink gets the size and palette here, ahead of any Put.
    sink_.Start(surface::DrawingSurface::kWidth, surface::DrawingSurface::kHeight, palette);
  }
  void Add(const surface::DrawingSurface& picture, int delay) {
    sink_.Put(maker_.Next(picture.Pixels(), delay));
    ++count_;
  }
  std::int64_t Count() const { return count_; }

 private:
  GifFrameSink& sink_;
  GifFrameMaker maker_;
  std::int64_t count_ = 0;
};

// Frames of the drawing as it grows: after every `every` moves, and the
// finished picture.
void AddGrowingFrames(const scripts::ScriptSession& session, const FramePlan& plan,
                      std::int32_t moves, Frames& frames) {
  surface::DrawingSurface growing;
  growing.ClearSurface();
  surface::SurfaceCanvas canvas(growing);
  session.Replay(canvas, {session.MoveLimit(), false, [&](std::int32_t done) {
                            // The last move is left to the finished picture: 10 moves at every 5
                            // give a frame after move 5, then the held one, not two alike.
                            if (done % plan.every == 0 && done < moves) {
                              frames.Add(growing, plan.delay);
                            }
                          }});
  frames.Add(growing, plan.hold);
}

// Frames as the step button shows them, marker and all: the drawing grows
// without markers and each frame adds its last move and marker to a copy.
void AddStepFrames(const scripts::ScriptSession& session, const FramePlan& plan, std::int32_t moves,
                   Frames& frames, const surface::DrawingSurface& finished) {
  surface::DrawingSurface growing;
  growing.ClearSurface();
  auto addStep = [&](std::int32_t move) {
    if (move % plan.every != 0 || move >= moves) return;
    surface::DrawingSurface step = growing;
    DrawStepOnto(step, session, move);
    frames.Add(step, plan.delay);
  };
  // The callback draws the move after the one just done, so move 1, which has none before it, is
  // offered here on the cleared surface.
  addStep(1);
  surface::SurfaceCanvas canvas(growing);
  session.Replay(canvas, {moves, false, [&](std::int32_t done) { addStep(done + 1); }});
  frames.Add(finished, plan.hold);
}

}  // namespace

GifAnimationFacts MakeGifFrames(
    const scripts::ScriptSession& session, const GifTiming& timing, GifFrameSink& sink,
    const std::function<const surface::DrawingSurface&()>& finishedPicture) {
  const ReplaySurvey survey = SurveyReplay(session, GifPalette::kMostColours);
  const GifPalette palette(survey.colours);
  const FramePlan plan = PlanFrames(timing, survey.moves);
  Frames frames(sink, palette);
  if (session.MarkLastMove()) {
    // Declared outside the lambda because the reference it returns must stay valid while the step
    // frames are made.
    std::unique_ptr<surface::DrawingSurface> drawn;
    const auto finished = [&]() -> const surface::DrawingSurface& {
      if (finishedPicture) return finishedPicture();
      drawn = std::make_unique<surface::DrawingSurface>();
      drawn->ClearSurface();
      surface::SurfaceCanvas canvas(*drawn);
      session.ReplayAsAsked(canvas);
      return *drawn;
    };
    AddStepFrames(session, plan, survey.moves, frames, finished());
  } else {
    AddGrowingFrames(session, plan, survey.moves, frames);
  }
  return {palette.Exact(), frames.Count()};
}

}  // namespace zelva::exports
