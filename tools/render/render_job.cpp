#include "render/render_job.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <memory>

#include "common/file_error.h"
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
  if (trace.stream == nullptr) {
    throw FileError("Cannot create file " + path, "Cannot create file", path, errno);
  }
  trace.owned = true;
}

void FinishTrace(TraceFile& trace, const std::string& path) {
  errno = 0;
  const bool failed = std::fflush(trace.stream) != 0 || std::ferror(trace.stream) != 0;
  if (failed) {
    throw FileError("Stream write error", "Cannot write file",
                    path == "-" ? "(standard output)" : path, errno != 0 ? errno : EIO);
  }
}

// Writing the picture or the trace over the script would destroy it before
// or while it is read.
void RefuseToOverwriteTheScript(const RenderOptions& options) {
  struct stat script {};
  const bool fromInput = options.scriptPath == "-";
  if ((fromInput ? ::fstat(0, &script) : ::stat(options.scriptPath.c_str(), &script)) != 0) return;
  const std::string* trace = options.tracePath ? &*options.tracePath : nullptr;
  for (const std::string* path : {&options.outputPath, trace}) {
    struct stat other {};
    if (path == nullptr || *path == "-" || ::stat(path->c_str(), &other) != 0) continue;
    if (other.st_dev == script.st_dev && other.st_ino == script.st_ino) {
      throw FileError("Cannot create file " + *path, "Cannot create file", *path, 0,
                      "it is the script itself");
    }
  }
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
  const std::string commandFile = workDir.CommandFile();
  std::int32_t commandCount = 0;
  const std::string script = options.scriptPath == "-" ? "/dev/stdin" : options.scriptPath;
  NormaliseScript(script, commandCount, commandFile, ScriptSources::StreamsToo);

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

  if (tracer) FinishTrace(trace, *options.tracePath);
}

void RunRenderJob(const RenderOptions& options) {
  RefuseToOverwriteTheScript(options);
  DrawingSurface surface;
  DrawScript(options, surface);
  SaveOutput(surface, options.outputPath);
}

}  // namespace zelva::render
