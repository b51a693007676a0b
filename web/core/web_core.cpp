#include "web_core.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "check/learner_modes.h"
#include "check/script_input.h"
#include "check/script_reading.h"
#include "common/exception.h"
#include "render/render_input.h"

namespace zelva::web {
namespace {

// The script and what the learners' reader prints live in the module's own
// memory file system, in the working folder, so that --check and --explain
// name the script script.txt as the page promises.
constexpr const char* kFolder = "/zelva";
constexpr const char* kScriptName = "script.txt";
constexpr const char* kOutputPath = "/zelva/output.txt";
constexpr const char* kErrorsPath = "/zelva/errors.txt";
constexpr const char* kTracePath = "/zelva/trace.txt";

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

void WriteWhole(const char* path, const std::vector<std::uint8_t>& bytes) {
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

render::RenderOptions OptionsOf(const DrawRequest& request) {
  render::RenderOptions options;
  options.scriptPath = kScriptName;
  options.moveLimit = request.limitGiven ? request.limit : options.moveLimit;
  options.markLastMove = request.mark;
  options.markScriptsLastMove = request.mark && !request.limitGiven;
  return options;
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

std::string LearnerText(LearnerRun run, std::int32_t limit) {
  EnterFolder();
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

}  // namespace

void SetScript(const std::vector<std::uint8_t>& bytes) {
  EnterFolder();
  WriteWhole(kScriptName, bytes);
}

std::vector<std::uint8_t> RenderRgba(const DrawRequest& request) {
  EnterFolder();
  render::RenderInput input(OptionsOf(request));
  return RgbaOf(input.FinalPicture());
}

std::string Trace(const DrawRequest& request) {
  EnterFolder();
  render::RenderInput input(OptionsOf(request));
  std::FILE* trace = std::fopen(kTracePath, "wb");
  if (trace == nullptr) throw Exception(std::string("cannot create ") + kTracePath);
  input.TraceTo(trace);
  DrawingSurface surface;
  input.DrawAsAsked(surface);
  const bool failed = std::fclose(trace) != 0;
  if (failed) throw Exception(std::string("cannot write ") + kTracePath);
  return ReadWhole(kTracePath);
}

std::string CheckText(std::int32_t limit) {
  return LearnerText(check::RunCheck, limit);
}

std::string ExplainText(std::int32_t limit) {
  return LearnerText(check::RunExplain, limit);
}

std::vector<std::int32_t> ExplainMoves(std::int32_t limit) {
  EnterFolder();
  const check::ScriptInput input(kScriptName);
  MoveCount count;
  check::ReadScript(input, limit, count);
  return std::move(count.after);
}

Drawing::Drawing(const DrawRequest& request) {
  EnterFolder();
  render::RenderInput input(OptionsOf(request));
  input.ReplayAsAsked(calls_, [this](std::int32_t) { calls_.EndMove(); });
  surface_.ClearSurface();
}

void Drawing::Advance(std::int32_t moves) {
  at_ = calls_.Play(at_, moves, canvas_, movesDone_);
}

std::vector<std::uint8_t> Drawing::Rgba() const {
  return RgbaOf(surface_);
}

}  // namespace zelva::web
