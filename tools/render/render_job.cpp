#include "render/render_job.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

#include "common/exception.h"
#include "common/file_error.h"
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

}  // namespace

void DrawScript(const RenderOptions& options, DrawingSurface& surface) {
  RenderInput input(options);
  TraceFile trace;
  if (options.tracePath) OpenTrace(*options.tracePath, trace);
  input.TraceTo(trace.stream);
  input.DrawAsAsked(surface);
  if (trace.stream != nullptr) FinishTrace(trace, *options.tracePath);
}

bool RunRenderJob(const RenderOptions& options) {
  const PictureFormat& format = ChooseFormat(options.outputPath, options.formatName);
  RefuseTerminalOutput(options.outputPath);
  RefuseToOverwriteTheScript(options);
  Progress progress(stderr);
  RenderInput input(options, &progress);
  TraceFile trace;
  if (options.tracePath) OpenTrace(*options.tracePath, trace);
  input.TraceTo(trace.stream);
  const std::vector<std::uint8_t> bytes = format.encode(input);
  input.CompleteTrace();
  progress.Finish();
  if (trace.stream != nullptr) FinishTrace(trace, *options.tracePath);
  WriteOutputFile(options.outputPath, bytes);
  for (const std::string& warning : input.Warnings()) {
    std::fprintf(stderr, "zelva-render: %s: warning: %s\n", options.outputPath.c_str(),
                 warning.c_str());
  }
  return input.Warnings().empty();
}

}  // namespace zelva::render
