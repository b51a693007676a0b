#include "web_core.h"

#include <cstdio>

#include "canvas/trace_canvas.h"
#include "check/diagnostics.h"
#include "check/explain_printer.h"
#include "common/exception.h"
#include "learner/explain_lines.h"
#include "learner/script_reading.h"
#include "learner/script_checker.h"
#include "learner/text_sniff.h"
#include "scripts/byte_source.h"

namespace zelva::web {
namespace {

// --check and --explain name the script as the page promises.
constexpr const char* kScriptName = "script.txt";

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

// The learners' reader on the script in memory, its commands normalised
// block by block as they are read (as the replay has them), so that nothing
// but the script is held, whatever its size.
void ReadLearning(ScriptBytes script, std::int32_t limit, check::DispatchSink& sink) {
  const MemoryScript commands(script);
  MemoryByteSource text(script);
  check::ReadScript(text, commands.Commands(), commands.CommandCount(), limit, sink);
}

// The learners' printers write to a C stream, as the command line's do:
// here a temporary one in the module's memory, read back whole.
class CaughtOutput {
 public:
  CaughtOutput() : file_(std::tmpfile()) {
    if (file_ == nullptr) throw Exception("cannot hold the learners' output");
  }
  ~CaughtOutput() { std::fclose(file_); }
  CaughtOutput(const CaughtOutput&) = delete;
  CaughtOutput& operator=(const CaughtOutput&) = delete;

  std::FILE* Stream() const { return file_; }
  std::string Text() const {
    std::fflush(file_);
    std::rewind(file_);
    std::string text;
    char block[1 << 16];
    for (std::size_t got; (got = std::fread(block, 1, sizeof block, file_)) > 0;) {
      text.append(block, got);
    }
    if (std::ferror(file_) != 0) throw Exception("cannot read the learners' output back");
    return text;
  }

 private:
  std::FILE* file_;
};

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

// As --check: a script that is no text is not read at all.
std::string CheckText(ScriptBytes script, std::int32_t limit) {
  const CaughtOutput output;
  check::Diagnostics diagnostics(kScriptName, output.Stream());
  MemoryByteSource sniffed(script);
  if (!check::WarnIfNotText(sniffed, diagnostics.Findings())) {
    check::ScriptChecker checker(diagnostics.Findings());
    ReadLearning(script, limit, checker);
  }
  diagnostics.Finish();
  return output.Text();
}

std::string ExplainText(ScriptBytes script, std::int32_t limit) {
  const CaughtOutput output;
  check::ExplainPrinter printer(kScriptName, output.Stream());
  check::ExplainReader explain(printer);
  ReadLearning(script, limit, explain);
  if (explain.Lines() == 0) {
    std::fprintf(output.Stream(), "%s: %s\n", kScriptName,
                 "There are no commands in this script, so there is nothing to explain.");
  }
  return output.Text();
}

std::vector<std::int32_t> ExplainMoves(ScriptBytes script, std::int32_t limit) {
  MoveCount count;
  ReadLearning(script, limit, count);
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
