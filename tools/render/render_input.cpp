#include "render/render_input.h"

#include <algorithm>

#include "canvas/counting_canvas.h"
#include "canvas/trace_canvas.h"
#include "render/progress.h"
#include "files/normalise_script.h"
#include "surface/surface_canvas.h"

namespace zelva::render {

namespace {

// The replay as the options ask, with a yield in the trace after every
// forward move.
void ReplayTraced(const RenderInput& input, TraceCanvas& tracer,
                  const std::function<void(std::int32_t)>& afterMove) {
  const RenderOptions& options = input.Options();
  input.Replay(tracer,
               {options.moveLimit, options.markLastMove, [&tracer, &afterMove](std::int32_t moves) {
                  tracer.Yield();
                  if (afterMove) afterMove(moves);
                }});
}

}  // namespace

RenderInput::RenderInput(const RenderOptions& options, Progress* progress,
                         const std::atomic<bool>* stop)
    : options_(options), commandFile_(workDir_.CommandFile()), progress_(progress), stop_(stop) {
  // The renderer reads FIFOs and standard input ('-') too, for streaming.
  const bool fromInput = options_.scriptPath == "-";
  files::NormaliseScript(
      fromInput ? "/dev/stdin" : options_.scriptPath, commandCount_, commandFile_,
      fromInput ? files::ScriptSources::StandardInput : files::ScriptSources::StreamsToo,
      {.mostCommandFileBytes = files::kMostStreamedCommandFileBytes, .stop = stop});
  if (options_.markScriptsLastMove) {
    const std::int32_t moves = CountMoves();
    if (moves > 0) options_.moveLimit = moves;
  }
}

std::int32_t RenderInput::CountMoves() const {
  CountingCanvas canvas;
  Replay(canvas, {options_.moveLimit, false, {}, true});
  return movesDone_;
}

void RenderInput::Replay(TurtleCanvas& canvas, const ReplayRequest& request) const {
  std::int32_t movesDone = 0;
  std::int64_t limitAsked = 0;
  const std::int32_t limit = request.moveLimit;
  // A limit not above the moves done ends the replay before its next dispatch.
  const std::atomic<bool>* stop = stop_;
  ReplayHooks hooks{[&] {
                      ++limitAsked;
                      return stop != nullptr && stop->load(std::memory_order_relaxed) ? movesDone
                                                                                      : limit;
                    },
                    [&] {
                      ++movesDone;
                      ReportCommands(limitAsked, movesDone, request);
                      if (request.afterMove) request.afterMove(movesDone);
                    }};
  files::Replay(request.markLastMove, canvas, commandCount_, hooks, commandFile_);
  movesDone_ = movesDone;
}

// The limit is asked once before every dispatch, and twice more on every
// move when the last move is marked: what is left counts the commands read.
void RenderInput::ReportCommands(std::int64_t limitAsked, std::int32_t movesDone,
                                 const ReplayRequest& request) const {
  if (progress_ == nullptr || request.quiet) return;
  const std::int64_t marks = request.markLastMove ? 2 * static_cast<std::int64_t>(movesDone) : 0;
  progress_->Commands(std::clamp<std::int64_t>(limitAsked - marks, 0, commandCount_),
                      commandCount_);
}

void RenderInput::ReplayAsAsked(TurtleCanvas& canvas,
                                const std::function<void(std::int32_t)>& afterMove) {
  if (trace_ == nullptr || traced_) {
    Replay(canvas, {options_.moveLimit, options_.markLastMove, afterMove});
    return;
  }
  traced_ = true;
  TraceCanvas tracer(*trace_, canvas);
  ReplayTraced(*this, tracer, afterMove);
}

void RenderInput::DrawAsAsked(DrawingSurface& surface) {
  surface.ClearSurface();
  SurfaceCanvas canvas(surface);
  ReplayAsAsked(canvas);
}

const DrawingSurface& RenderInput::FinalPicture() {
  if (!finalPicture_) {
    auto surface = std::make_unique<DrawingSurface>();
    DrawAsAsked(*surface);
    finalPicture_ = std::move(surface);
  }
  return *finalPicture_;
}

void RenderInput::CompleteTrace() {
  if (trace_ == nullptr || traced_) return;
  // Drawn nowhere, the replay still sees the pen of a cleared surface, as it
  // does when it draws the picture.
  TraceCanvas tracer(*trace_, TraceCanvas::kClearedSurfacePenWidth);
  traced_ = true;
  ReplayTraced(*this, tracer, {});
}

void RenderInput::ReportFrames(std::int64_t frames) const {
  if (progress_ != nullptr) progress_->Frames(frames);
}

}  // namespace zelva::render
