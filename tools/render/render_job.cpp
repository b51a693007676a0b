#include "render/render_job.h"

#include <cstdio>
#include <memory>

#include "common/exception.h"
#include "render/png_encoder.h"
#include "render/private_work_dir.h"
#include "render/trace_canvas.h"
#include "scripts/replay_engine.h"
#include "scripts/script_normaliser.h"
#include "surface/picture_file.h"

namespace zelva::render {

namespace {

struct TraceFile {
  std::FILE* stream = nullptr;
  bool owned = false;
  ~TraceFile() {
    if (owned) std::fclose(stream);
  }
};

void OpenTrace(const std::string& path, TraceFile& trace) {
  if (path == "-") {
    trace.stream = stdout;
    return;
  }
  trace.stream = std::fopen(path.c_str(), "w");
  if (trace.stream == nullptr) throw Exception("Cannot create file " + path);
  trace.owned = true;
}

void FinishTrace(TraceFile& trace) {
  const bool failed = std::fflush(trace.stream) != 0 || std::ferror(trace.stream) != 0;
  if (failed) throw Exception("Stream write error");
}

bool EndsWithPng(const std::string& path) {
  return path.size() >= 4 && path.compare(path.size() - 4, 4, ".png") == 0;
}

void SaveOutput(const DrawingSurface& surface, const std::string& path) {
  if (EndsWithPng(path)) {
    ReplaceFileContents(path, EncodePng(surface));
  } else {
    surface.SavePicture(path);
  }
}

}  // namespace

void DrawScript(const RenderOptions& options, DrawingSurface& surface) {
  surface.ClearSurface();
  PrivateWorkDir workDir;
  const std::string commandFile = workDir.PathOf("data.txt");
  std::int32_t commandCount = 0;
  NormaliseScript(options.scriptPath, commandCount, commandFile);

  SurfaceCanvas surfaceCanvas(surface);
  TraceFile trace;
  std::unique_ptr<TraceCanvas> tracer;
  if (options.tracePath) {
    OpenTrace(*options.tracePath, trace);
    tracer = std::make_unique<TraceCanvas>(surfaceCanvas, trace.stream);
  }
  const std::int32_t limit = options.moveLimit;
  ReplayHooks hooks{[limit] { return limit; }, {}};
  if (tracer) hooks.YieldToWindow = [&tracer] { tracer->Yield(); };
  else hooks.YieldToWindow = [] {};
  TurtleCanvas& canvas = tracer ? static_cast<TurtleCanvas&>(*tracer) : surfaceCanvas;
  Replay(options.markLastMove, canvas, commandCount, hooks, commandFile);

  if (tracer) FinishTrace(trace);
}

void RunRenderJob(const RenderOptions& options) {
  DrawingSurface surface;
  DrawScript(options, surface);
  SaveOutput(surface, options.outputPath);
}

}  // namespace zelva::render
