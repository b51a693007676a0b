#include "render/render_job.h"

#include <cstdio>

#include "common/exception.h"
#include "render/output_file.h"
#include "render/picture_formats.h"
#include "render/progress.h"
#include "render/render_input.h"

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

}  // namespace

void DrawScript(const RenderOptions& options, DrawingSurface& surface) {
  RenderInput input(options);
  TraceFile trace;
  if (options.tracePath) OpenTrace(*options.tracePath, trace);
  input.TraceTo(trace.stream);
  input.DrawAsAsked(surface);
  if (trace.stream != nullptr) FinishTrace(trace);
}

bool RunRenderJob(const RenderOptions& options) {
  const PictureFormat& format = ChooseFormat(options.outputPath, options.formatName);
  RefuseTerminalOutput(options.outputPath);
  Progress progress(stderr);
  RenderInput input(options, &progress);
  TraceFile trace;
  if (options.tracePath) OpenTrace(*options.tracePath, trace);
  input.TraceTo(trace.stream);
  const std::vector<std::uint8_t> bytes = format.encode(input);
  input.CompleteTrace();
  progress.Finish();
  if (trace.stream != nullptr) FinishTrace(trace);
  WriteOutputFile(options.outputPath, bytes);
  for (const std::string& warning : input.Warnings()) {
    std::fprintf(stderr, "zelva-render: %s: warning: %s\n", options.outputPath.c_str(),
                 warning.c_str());
  }
  return input.Warnings().empty();
}

}  // namespace zelva::render
