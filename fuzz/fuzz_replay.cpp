// Replays arbitrary command-file bytes onto a real surface through the
// trace canvas, with a command count, a move limit and the marker option
// taken from the first bytes of the input.
//
// Input layout: bytes 0-3 the command count, 4-7 the move limit (both
// little-endian), byte 8 the options (bit 0 marks the last move, bit 1 makes
// the limit change on every read: it then cycles through bytes 4-7 taken as
// signed 8-bit values); the rest is the command file.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "canvas/trace_sinks.h"
#include "fuzz_file.h"
#include "files/command_file_replay.h"
#include "surface/drawing_surface.h"

namespace {

using zelva::canvas::TColor;
using zelva::canvas::TPenStyle;
using zelva::fuzz::Check;

// Draws on a real surface, checking the pen after every change of width. The
// trace canvas in front of it records the calls.
class CheckedSurfaceCanvas final : public zelva::canvas::TurtleCanvas {
 public:
  explicit CheckedSurfaceCanvas(zelva::surface::DrawingSurface& surface) : surface_(surface) {}

  void SetPenStyle(TPenStyle style) override { surface_.SetPenStyle(style); }
  void SetPenWidth(std::int32_t width) override {
    surface_.SetPenWidth(width);
    Check(surface_.GetPenWidth() >= 0, "the pen width became negative");
  }
  std::int32_t GetPenWidth() const override { return surface_.GetPenWidth(); }
  void SetPenColour(TColor colour) override { surface_.SetPenColour(colour); }
  void MovePenTo(std::int32_t x, std::int32_t y) override { surface_.MovePenTo(x, y); }
  void DrawLineTo(std::int32_t x, std::int32_t y) override { surface_.DrawLineTo(x, y); }
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    surface_.DrawEllipse(x1, y1, x2, y2);
  }

 private:
  zelva::surface::DrawingSurface& surface_;
};

struct Options {
  std::int32_t commandCount = 0;
  std::array<std::uint8_t, 4> limitBytes{};
  bool markLastMove = false;
  bool limitVaries = false;

  std::int32_t ConstantLimit() const {
    std::int32_t limit;
    std::memcpy(&limit, limitBytes.data(), sizeof limit);
    return limit;
  }
};

struct Outcome {
  std::vector<std::string> calls;  // as trace lines
  std::int64_t limitReads = 0;
  std::int64_t forwardMoves = 0;
};

// A fresh surface for every replay. Copying a kept pristine one reuses the
// pixel buffer; allocating 2 MB anew each time would halve the run rate.
zelva::surface::DrawingSurface& FreshSurface() {
  static const zelva::surface::DrawingSurface pristine;
  static zelva::surface::DrawingSurface surface;
  surface = pristine;
  return surface;
}

Outcome RunReplay(const Options& options, const std::string& commandFile) {
  zelva::surface::DrawingSurface& surface = FreshSurface();
  CheckedSurfaceCanvas drawn(surface);
  zelva::canvas::TraceRecording trace;
  zelva::canvas::TraceCanvas canvas(trace, drawn);
  Outcome outcome;
  zelva::scripts::ReplayHooks hooks;
  hooks.ReadMoveLimit = [&] {
    const std::int64_t read = outcome.limitReads++;
    if (!options.limitVaries) return options.ConstantLimit();
    return static_cast<std::int32_t>(
        static_cast<std::int8_t>(options.limitBytes[static_cast<std::size_t>(read % 4)]));
  };
  hooks.YieldToWindow = [&] { ++outcome.forwardMoves; };
  zelva::files::Replay(options.markLastMove, canvas, options.commandCount, hooks, commandFile);
  outcome.calls = std::move(trace.lines);
  return outcome;
}

void CheckLimits(const Options& options, const Outcome& outcome) {
  // Each forward move reads the limit twice more when the last move is marked;
  // every other read comes before a dispatch, and at most one of those ends
  // the loop instead.
  const std::int64_t readsPerMove = options.markLastMove ? 2 : 0;
  const std::int64_t dispatchChecks = outcome.limitReads - readsPerMove * outcome.forwardMoves;
  const std::int64_t allowedDispatches = options.commandCount > 0 ? options.commandCount : 0;
  Check(dispatchChecks <= allowedDispatches + 1, "more dispatches than the command count");
  if (!options.limitVaries) {
    const std::int64_t limit = options.ConstantLimit();
    Check(outcome.forwardMoves <= (limit > 0 ? limit : 0), "more forward moves than the limit");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  constexpr std::size_t kHeader = 9;
  if (size < kHeader) return 0;
  Options options;
  std::memcpy(&options.commandCount, data, sizeof options.commandCount);
  std::memcpy(options.limitBytes.data(), data + 4, options.limitBytes.size());
  options.markLastMove = (data[8] & 1) != 0;
  options.limitVaries = (data[8] & 2) != 0;

  const zelva::fuzz::MemoryFile commandFile(data + kHeader, size - kHeader);
  const Outcome first = RunReplay(options, commandFile.Path());
  CheckLimits(options, first);
  const Outcome second = RunReplay(options, commandFile.Path());
  Check(first.calls == second.calls, "two replays of the same input made different calls");
  return 0;
}
