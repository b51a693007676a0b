#include "web_core.h"

#include <cstdio>

#include "canvas/trace_canvas.h"
#include "check/diagnostics.h"
#include "check/explain_printer.h"
#include "common/exception.h"
#include "exports/svg_writer.h"
#include "gif_file.h"
#include "learner/explain_lines.h"
#include "learner/script_reading.h"
#include "learner/script_checker.h"
#include "learner/text_sniff.h"

namespace zelva::web {
namespace {

// --check and --explain name the script as the page promises.
constexpr const char* kScriptName = "script.txt";

}  // namespace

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

namespace {

// Thrown once the learners' reader has read as far as its caller wants.
class ReadEnough {};

// Hands the first dispatches on to `sink`, then stops the reading.
class FirstDispatches final : public check::DispatchSink {
 public:
  FirstDispatches(check::DispatchSink& sink, std::uint64_t most) : sink_(sink), left_(most) {}
  void OnDispatch(const check::Dispatch& dispatch) override {
    if (left_ == 0) throw ReadEnough();
    --left_;
    sink_.OnDispatch(dispatch);
  }
  void OnEnd(const check::ReadingEnd& end) override { sink_.OnEnd(end); }
  bool WantsTurtle() const override { return sink_.WantsTurtle(); }

 private:
  check::DispatchSink& sink_;
  std::uint64_t left_;
};

// The learners' reader on the script, its commands normalised block by block
// as they are read (as the replay has them), so that nothing but a block of
// the script is held, whatever its size; at most `mostDispatches` reach the sink.
void ReadLearning(const StreamedCommands& script, std::int32_t limit, check::DispatchSink& sink,
                  std::uint64_t mostDispatches = kEveryLine) {
  FirstDispatches first(sink, mostDispatches);
  try {
    check::ReadScript(*script.Text(), script.Commands(), script.CommandCount(), limit, first);
  } catch (const ReadEnough&) {
  }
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

std::vector<std::uint8_t> RenderRgba(const ScriptSession& session) {
  return RenderRgba(session, {});
}

std::vector<std::uint8_t> RenderRgba(const ScriptSession& session, const AfterMove& afterMove) {
  DrawingSurface surface;
  surface.ClearSurface();
  SurfaceCanvas canvas(surface);
  std::function<void(std::int32_t)> told;
  if (afterMove) told = [&](std::int32_t moves) { afterMove(moves, surface); };
  session.ReplayAsAsked(canvas, told);
  return RgbaOf(surface);
}

// Drawn nowhere, the replay sees the pen of a cleared surface, as it does
// when it draws the picture.
std::string Trace(const ScriptSession& session) {
  TraceText trace;
  TraceCanvas tracer(trace, TraceCanvas::kClearedSurfacePenWidth);
  session.ReplayAsAsked(tracer, [&tracer](std::int32_t) { tracer.Yield(); });
  return std::move(trace.text);
}

std::string Svg(const ScriptSession& session, bool background) {
  return exports::SvgOf(session, background);
}

Gif GifOf(const ScriptSession& session, const exports::GifTiming& timing) {
  GifFile file;
  const exports::GifAnimationFacts facts = exports::MakeGifFrames(session, timing, file);
  return {file.Finish(), facts.exactColours};
}

// As --check: a script that is no text is not read at all.
std::string CheckText(const StreamedCommands& script, std::int32_t limit) {
  const CaughtOutput output;
  check::Diagnostics diagnostics(kScriptName, output.Stream());
  if (!check::WarnIfNotText(*script.Text(), diagnostics.Findings())) {
    check::ScriptChecker checker(diagnostics.Findings());
    ReadLearning(script, limit, checker);
  }
  diagnostics.Finish();
  return output.Text();
}

std::string ExplainText(const StreamedCommands& script, std::int32_t limit,
                        std::uint64_t mostLines) {
  const CaughtOutput output;
  check::ExplainPrinter printer(kScriptName, output.Stream());
  check::ExplainReader explain(printer);
  ReadLearning(script, limit, explain, mostLines);
  if (explain.Lines() == 0) {
    std::fprintf(output.Stream(), "%s: %s\n", kScriptName,
                 "There are no commands in this script, so there is nothing to explain.");
  }
  return output.Text();
}

std::vector<std::int32_t> ExplainMoves(const StreamedCommands& script, std::int32_t limit,
                                       std::uint64_t mostLines) {
  MoveCount count;
  ReadLearning(script, limit, count, mostLines);
  return std::move(count.after);
}

Drawing::Drawing(const ScriptSession& session) {
  session.ReplayAsAsked(calls_, [this](std::int32_t) { calls_.EndMove(); });
  surface_.ClearSurface();
}

void Drawing::Advance(std::int32_t moves) {
  at_ = calls_.Play(at_, moves, canvas_, movesDone_);
}

std::vector<std::uint8_t> Drawing::Rgba() const {
  return RgbaOf(surface_);
}

}  // namespace zelva::web
