#include "render/render_input.h"

#include "render/progress.h"
#include "render/trace_canvas.h"
#include "scripts/script_normaliser.h"
#include "surface/surface_canvas.h"

namespace zelva::render {

namespace {

// Draws nothing: a replay onto it only writes the trace.
class NullCanvas final : public TurtleCanvas {
 public:
  void SetPenStyle(TPenStyle) override {}
  void SetPenWidth(std::int32_t width) override {
    if (width >= 0) width_ = width;
  }
  std::int32_t GetPenWidth() const override { return width_; }
  void SetPenColour(TColor) override {}
  void MovePenTo(std::int32_t, std::int32_t) override {}
  void DrawLineTo(std::int32_t, std::int32_t) override {}
  void DrawEllipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}

 private:
  std::int32_t width_ = 0;
};

}  // namespace

RenderInput::RenderInput(const RenderOptions& options, Progress* progress)
    : options_(options), commandFile_(workDir_.CommandFile()), progress_(progress) {
  // The renderer reads FIFOs and standard input ('-') too, for streaming.
  const std::string script = options_.scriptPath == "-" ? "/dev/stdin" : options_.scriptPath;
  NormaliseScript(script, commandCount_, commandFile_, ScriptSources::StreamsToo);
}

void RenderInput::Replay(TurtleCanvas& canvas, const ReplayRequest& request) const {
  std::int32_t movesDone = 0;
  const std::int32_t limit = request.moveLimit;
  // A limit not above the moves done ends the replay before its next dispatch.
  const std::atomic<bool>* stop = stop_;
  ReplayHooks hooks{
      [&] { return stop != nullptr && stop->load(std::memory_order_relaxed) ? movesDone : limit; },
      [&] {
        ++movesDone;
        if (progress_ != nullptr && !request.quiet) progress_->Moves(movesDone, limit);
        if (request.afterMove) request.afterMove(movesDone);
      }};
  zelva::Replay(request.markLastMove, canvas, commandCount_, hooks, commandFile_);
  movesDone_ = movesDone;
}

void RenderInput::ReplayAsAsked(TurtleCanvas& canvas,
                                const std::function<void(std::int32_t)>& afterMove) {
  ReplayRequest request{options_.moveLimit, options_.markLastMove, afterMove};
  if (trace_ == nullptr || traced_) {
    Replay(canvas, request);
    return;
  }
  traced_ = true;
  TraceCanvas tracer(canvas, trace_);
  request.afterMove = [&tracer, &afterMove](std::int32_t moves) {
    tracer.Yield();
    if (afterMove) afterMove(moves);
  };
  Replay(tracer, request);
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
  NullCanvas nothing;
  ReplayAsAsked(nothing);
}

void RenderInput::ReportFrames(std::int64_t frames) const {
  if (progress_ != nullptr) progress_->Frames(frames);
}

}  // namespace zelva::render
