/*
 * Carries out one render from its options to the written file. RunRenderJob settles the format and
 * makes its refusals before the script is normalised, encodes the picture in memory, and writes it
 * only after the trace is complete. DrawScript takes a shorter path onto the caller's surface,
 * without a format or an output file. Both attach the trace before the first replay, since that
 * replay is the one that fills it.
 */
#include "render/render_job.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <optional>

#include "canvas/trace_sinks.h"
#include "common/exception.h"
#include "common/file_error.h"
#include "render/output_file.h"
#include "render/picture_formats.h"
#include "render/progress.h"
#include "render/render_input.h"

namespace zelva::render {

namespace {

// The trace file that the options ask for ("-": standard output), open
// while the replay writes into it.
class TraceOutput {
 public:
  explicit TraceOutput(const std::optional<std::string>& path) {
    // Without a path the stream and the sink stay empty, and Attach and Finish do nothing.
    if (!path) return;
    path_ = *path;
    stream_ = path_ == "-" ? stdout : std::fopen(path_.c_str(), "w");
    if (stream_ == nullptr) {
      throw common::FileError("Cannot create file " + path_, "Cannot create file", path_, errno);
    }
    sink_.emplace(stream_);
  }
  ~TraceOutput() {
    if (stream_ != nullptr && stream_ != stdout) std::fclose(stream_);
  }
  TraceOutput(const TraceOutput&) = delete;
  TraceOutput& operator=(const TraceOutput&) = delete;

  void Attach(RenderInput& input) {
    if (sink_) input.TraceTo(*sink_);
  }

  // Throws FileError when any of the trace failed to be written.
  void Finish() {
    if (stream_ == nullptr) return;
    // Cleared so that a stale value is not reported as the cause. When the flush succeeds but an
    // earlier write had failed, errno can still be 0, and EIO is reported instead.
    errno = 0;
    const bool failed = std::fflush(stream_) != 0 || std::ferror(stream_) != 0;
    if (failed) {
      throw common::FileError("Stream write error", "Cannot write file",
                              path_ == "-" ? "(standard output)" : path_, errno != 0 ? errno : EIO);
    }
  }

 private:
  std::string path_;
  std::FILE* stream_ = nullptr;
  std::optional<zelva::canvas::TraceFile> sink_;
};

// Writing the picture or the trace over the script would destroy it before
// or while it is read.
void RefuseToOverwriteTheScript(const RenderOptions& options) {
  struct stat script {};
  const bool fromInput = options.scriptPath == "-";
  // A script that cannot be examined gives nothing to compare with, so nothing is refused here.
  if ((fromInput ? ::fstat(0, &script) : ::stat(options.scriptPath.c_str(), &script)) != 0) return;
  const std::string* trace = options.tracePath ? &*options.tracePath : nullptr;
  for (const std::string* path : {&options.outputPath, trace}) {
    struct stat other {};
    // A path that does not exist yet cannot be the script.
    if (path == nullptr || *path == "-" || ::stat(path->c_str(), &other) != 0) continue;
    // Device and inode together identify a file, so another spelling of the path, a hard link or a
    // symbolic link to the script is recognised too.
    if (other.st_dev == script.st_dev && other.st_ino == script.st_ino) {
      throw common::FileError("Cannot create file " + *path, "Cannot create file", *path, 0,
                              "it is the script itself");
    }
  }
}

}  // namespace

void DrawScript(const RenderOptions& options, surface::DrawingSurface& surface) {
  RenderInput input(options);
  TraceOutput trace(options.tracePath);
  trace.Attach(input);
  input.DrawAsAsked(surface);
  trace.Finish();
}

bool RunRenderJob(const RenderOptions& options) {
  const PictureFormat& format = ChooseFormat(options.outputPath, options.formatName);
  RefuseTerminalOutput(options.outputPath);
  RefuseToOverwriteTheScript(options);
  Progress progress(stderr);
  RenderInput input(options, &progress);
  // Opened after the script has been normalised, because opening for writing empties the file: a
  // script that fails to normalise leaves an older trace untouched.
  TraceOutput trace(options.tracePath);
  trace.Attach(input);
  const std::vector<std::uint8_t> bytes = format.encode(input);
  input.CompleteTrace();
  // The progress line is wiped before the warnings, which go to the same stream.
  progress.Finish();
  trace.Finish();
  // A trace that failed to be written has thrown by now, and then no picture is written.
  WriteOutputFile(options.outputPath, bytes);
  for (const std::string& warning : input.Warnings()) {
    std::fprintf(stderr, "zelva-render: %s: warning: %s\n", options.outputPath.c_str(),
                 warning.c_str());
  }
  // False means that the picture was written but with warnings; failures leave as exceptions.
  return input.Warnings().empty();
}

}  // namespace zelva::render
