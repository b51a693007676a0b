#include "web_core.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "canvas/trace_canvas.h"
#include "check/learner_modes.h"
#include "check/script_input.h"
#include "check/script_reading.h"
#include "common/exception.h"

namespace zelva::web {
namespace {

// The learners' reader reads files: the script and what it prints live in
// the module's own memory file system, in the working folder, so that
// --check and --explain name the script script.txt as the page promises.
constexpr const char* kFolder = "/zelva";
constexpr const char* kScriptName = "script.txt";
constexpr const char* kOutputPath = "/zelva/output.txt";
constexpr const char* kErrorsPath = "/zelva/errors.txt";

// Also sets the messages' language: the page promises English, and the
// browser's language (which emscripten passes on as LANG) would send the C
// library's message lookup into catalogues it cannot handle here.
void EnterFolder() {
  static const bool entered = [] {
    ::setenv("LC_ALL", "C", 1);
    ::mkdir(kFolder, 0700);
    return ::chdir(kFolder) == 0;
  }();
  if (!entered) throw Exception("cannot enter the memory file system's folder");
}

void WriteWhole(const char* path, ScriptBytes bytes) {
  std::FILE* file = std::fopen(path, "wb");
  if (file == nullptr) throw Exception(std::string("cannot create ") + path);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
  if (std::fclose(file) != 0 || !written) throw Exception(std::string("cannot write ") + path);
}

std::string ReadWhole(const char* path) {
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) throw Exception(std::string("cannot open ") + path);
  std::string text;
  char block[1 << 16];
  for (std::size_t got; (got = std::fread(block, 1, sizeof block, file)) > 0;) text.append(block, got);
  std::fclose(file);
  return text;
}

std::vector<std::uint8_t> RgbaOf(const DrawingSurface& surface) {
  const std::size_t count =
      static_cast<std::size_t>(surface.Width()) * static_cast<std::size_t>(surface.Height());
  std::vector<std::uint8_t> rgba(count * 4);
  const std::uint32_t* words = surface.Pixels();
  for (std::size_t i = 0; i < count; ++i) {
    // 0xFFRRGGBB
    rgba[4 * i] = static_cast<std::uint8_t>(words[i] >> 16);
    rgba[4 * i + 1] = static_cast<std::uint8_t>(words[i] >> 8);
    rgba[4 * i + 2] = static_cast<std::uint8_t>(words[i]);
    rgba[4 * i + 3] = static_cast<std::uint8_t>(words[i] >> 24);
  }
  return rgba;
}

// Standard output and standard error of one run of the learners' reader,
// which prints as the command line does, caught in files.
class CapturedOutput {
 public:
  CapturedOutput() {
    Redirect(kOutputPath, stdout);
    Redirect(kErrorsPath, stderr);
  }
  ~CapturedOutput() {
    std::freopen("/dev/tty", "w", stdout);
    std::freopen("/dev/tty", "w", stderr);
  }
  CapturedOutput(const CapturedOutput&) = delete;
  CapturedOutput& operator=(const CapturedOutput&) = delete;

  std::string Output() const { return Caught(kOutputPath, stdout); }
  std::string Errors() const { return Caught(kErrorsPath, stderr); }

 private:
  static void Redirect(const char* path, std::FILE* stream) {
    if (std::freopen(path, "w", stream) == nullptr) {
      throw Exception(std::string("cannot create ") + path);
    }
  }
  static std::string Caught(const char* path, std::FILE* stream) {
    std::fflush(stream);
    return ReadWhole(path);
  }
};

using LearnerRun = int (*)(const std::string& scriptPath, std::int32_t moveLimit);

void WriteScriptFile(ScriptBytes script) {
  EnterFolder();
  WriteWhole(kScriptName, script);
}

std::string LearnerText(ScriptBytes script, LearnerRun run, std::int32_t limit) {
  WriteScriptFile(script);
  const CapturedOutput capture;
  const int status = run(kScriptName, limit);
  std::string errors = capture.Errors();
  if (status == 2 || !errors.empty()) {
    while (!errors.empty() && errors.back() == '\n') errors.pop_back();
    throw Exception(errors);
  }
  return capture.Output();
}

// Counts the forward moves done once each command is carried out.
class MoveCount final : public check::DispatchSink {
 public:
  void OnDispatch(const check::Dispatch& dispatch) override {
    const bool moves =
        dispatch.effect == check::Effect::kLine || dispatch.effect == check::Effect::kMove;
    movesDone_ += moves ? 1 : 0;
    after.push_back(movesDone_);
  }
  void OnEnd(const check::ReadingEnd&) override {}
  bool WantsTurtle() const override { return false; }

  std::vector<std::int32_t> after;

 private:
  std::int32_t movesDone_ = 0;
};

// Keeps the trace's lines, each with its newline, as one text.
class TraceText final : public TraceSink {
 public:
  void Put(const TraceLine& line) override { text.append(line.TextAndNewline()); }
  std::string text;
};

}  // namespace

std::vector<std::uint8_t> RenderRgba(ScriptBytes script, const DrawRequest& request) {
  DrawingSurface surface;
  surface.ClearSurface();
  SurfaceCanvas canvas(surface);
  MemoryScript(script).ReplayAsAsked(request, canvas);
  return RgbaOf(surface);
}

// Drawn nowhere, the replay sees the pen of a cleared surface, as it does
// when it draws the picture.
std::string Trace(ScriptBytes script, const DrawRequest& request) {
  TraceText trace;
  TraceCanvas tracer(trace, TraceCanvas::kClearedSurfacePenWidth);
  MemoryScript(script).ReplayAsAsked(request, tracer, [&tracer] { tracer.Yield(); });
  return std::move(trace.text);
}

std::string CheckText(ScriptBytes script, std::int32_t limit) {
  return LearnerText(script, check::RunCheck, limit);
}

std::string ExplainText(ScriptBytes script, std::int32_t limit) {
  return LearnerText(script, check::RunExplain, limit);
}

std::vector<std::int32_t> ExplainMoves(ScriptBytes script, std::int32_t limit) {
  WriteScriptFile(script);
  const check::ScriptInput input(kScriptName);
  MoveCount count;
  check::ReadScript(input, limit, count);
  return std::move(count.after);
}

Drawing::Drawing(ScriptBytes script, const DrawRequest& request) {
  MemoryScript(script).ReplayAsAsked(request, calls_, [this] { calls_.EndMove(); });
  surface_.ClearSurface();
}

void Drawing::Advance(std::int32_t moves) {
  at_ = calls_.Play(at_, moves, canvas_, movesDone_);
}

std::vector<std::uint8_t> Drawing::Rgba() const {
  return RgbaOf(surface_);
}

}  // namespace zelva::web
