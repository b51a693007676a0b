// For any script, what --explain reads must be exactly what the replay
// carries out: the same number of dispatches, and for each dispatch the same
// drawing calls (pen, colour, line ends, which carry every turn before them).
// --check and --explain must read any script without crashing.
//
// Input layout: byte 0 picks the move limit (below 128: 0 to 15, otherwise
// the default 1000000); the rest is the script.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "check/diagnostics.h"
#include "check/explain_printer.h"
#include "check/script_checker.h"
#include "check/script_input.h"
#include "check/script_reading.h"
#include "common/wrapping_int.h"
#include "fuzz_file.h"
#include "scripts/replay_engine.h"
#include "scripts/turtle_geometry.h"

namespace {

using zelva::fuzz::Check;
using namespace zelva::check;

struct Call {
  int kind;  // 0 style, 1 width, 2 colour, 3 move, 4 line, 5 ellipse
  std::int64_t a = 0;
  std::int64_t b = 0;
  bool operator==(const Call&) const = default;
};

using Calls = std::vector<Call>;

class RecordingCanvas final : public zelva::TurtleCanvas {
 public:
  void SetPenStyle(zelva::TPenStyle style) override {
    calls.push_back({0, style == zelva::TPenStyle::psSolid ? 1 : 0});
  }
  void SetPenWidth(std::int32_t width) override { calls.push_back({1, width}); }
  std::int32_t GetPenWidth() const override { return 1; }
  void SetPenColour(zelva::TColor colour) override { calls.push_back({2, colour}); }
  void MovePenTo(std::int32_t x, std::int32_t y) override { calls.push_back({3, x, y}); }
  void DrawLineTo(std::int32_t x, std::int32_t y) override { calls.push_back({4, x, y}); }
  void DrawEllipse(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {
    calls.push_back({5});
  }
  Calls calls;
};

// The replay's calls, cut into one group per dispatch: the move limit is
// read once before every dispatch (and once more before the loop ends).
std::vector<Calls> ReplayDispatches(const ScriptInput& input, std::int32_t limit) {
  RecordingCanvas canvas;
  std::vector<std::size_t> starts;
  zelva::ReplayHooks hooks{[&] {
                             starts.push_back(canvas.calls.size());
                             return limit;
                           },
                           [] {}};
  zelva::Replay(false, canvas, input.CommandCount(), hooks, input.CommandFile());
  starts.push_back(canvas.calls.size());
  std::vector<Calls> dispatches;
  for (std::size_t i = 0; i + 2 < starts.size(); ++i) {
    dispatches.emplace_back(canvas.calls.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                            canvas.calls.begin() + static_cast<std::ptrdiff_t>(starts[i + 1]));
  }
  Check(starts.size() >= 2 && starts.back() == starts[starts.size() - 2],
        "the replay drew after its last limit check");
  return dispatches;
}

std::int64_t OnSurface(std::int32_t offset) {
  return zelva::WrappingAdd(offset, 350);
}

// The calls each explained dispatch stands for.
class ExpectedCalls final : public DispatchSink {
 public:
  void OnDispatch(const Dispatch& d) override {
    Calls calls;
    switch (d.effect) {
      case Effect::kPenDown:
        calls = {{0, 1}, {1, d.penWidth}};
        break;
      case Effect::kPenUp:
        calls = {{0, 0}};
        break;
      case Effect::kColour:
        calls = {{2, d.colour[0] + d.colour[1] * 256 + d.colour[2] * 65536}};
        break;
      case Effect::kLine:
      case Effect::kMove:
        calls = {{4, OnSurface(d.after.x), OnSurface(d.after.y)}};
        break;
      case Effect::kTurn:
      case Effect::kNothing:
        break;
    }
    dispatches.push_back(calls);
  }
  void OnEnd(const ReadingEnd&) override {}
  std::vector<Calls> dispatches;
};

std::FILE* Discard() {
  static std::FILE* sink = std::fopen("/dev/null", "w");
  return sink;
}

}  // namespace

// Each input gets a private folder with its command file: in memory, not on
// the disk, where creating and removing them would bound the run rate.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  if (::access("/dev/shm", W_OK) == 0) ::setenv("TMPDIR", "/dev/shm", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::int32_t limit = data[0] < 128 ? data[0] % 16 : 1000000;
  const zelva::fuzz::MemoryFile script(data + 1, size - 1);
  const ScriptInput input(script.Path());

  ExpectedCalls explained;
  ReadScript(input, limit, explained);
  Check(explained.dispatches == ReplayDispatches(input, limit),
        "--explain and the replay disagree on the dispatches");

  Diagnostics diagnostics("fuzz", Discard());
  ScriptChecker checker(diagnostics);
  ReadScript(input, limit, checker);
  diagnostics.Finish();
  ExplainPrinter printer("fuzz", Discard());
  ReadScript(input, limit, printer);
  return 0;
}
