// For any script, what --explain reads must be exactly what the replay
// carries out: the same number of dispatches, and for each dispatch the same
// drawing calls (pen, colour, line ends, which carry every turn before them).
// --check and --explain must read any script without crashing.
//
// Input layout: byte 0 picks the move limit (below 128: 0 to 15, otherwise
// the default 1000000); the rest is the script.
#include <unistd.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "canvas/trace_sinks.h"
#include "check/diagnostics.h"
#include "check/explain_printer.h"
#include "check/script_input.h"
#include "files/command_file_replay.h"
#include "fuzz_file.h"
#include "learner/explain_lines.h"
#include "learner/script_checker.h"
#include "learner/script_reading.h"

namespace {

using zelva::canvas::TraceLine;
using zelva::fuzz::Check;
using namespace zelva::check;
using namespace zelva::learner;

using Calls = std::vector<std::string>;

// The replay's calls, cut into one group per dispatch: the move limit is
// read once before every dispatch (and once more before the loop ends).
std::vector<Calls> ReplayDispatches(const ScriptInput& input, std::int32_t limit) {
  zelva::canvas::TraceRecording trace;
  zelva::canvas::TraceCanvas canvas(trace);
  const Calls& calls = trace.lines;
  std::vector<std::size_t> starts;
  zelva::scripts::ReplayHooks hooks{[&] {
                                      starts.push_back(calls.size());
                                      return limit;
                                    },
                                    [] {}};
  zelva::files::Replay(false, canvas, input.Session().CommandCount(), hooks, input.CommandFile());
  starts.push_back(calls.size());
  std::vector<Calls> dispatches;
  for (std::size_t i = 0; i + 2 < starts.size(); ++i) {
    dispatches.emplace_back(calls.begin() + static_cast<std::ptrdiff_t>(starts[i]),
                            calls.begin() + static_cast<std::ptrdiff_t>(starts[i + 1]));
  }
  Check(starts.size() >= 2 && starts.back() == starts[starts.size() - 2],
        "the replay drew after its last limit check");
  return dispatches;
}

// Unsigned, so that a channel --explain failed to clamp shows as a wrong
// colour rather than an overflow.
zelva::canvas::TColor PenColourOf(const std::array<std::int32_t, 3>& channels) {
  const auto channel = [&](std::size_t i) {
    return static_cast<zelva::canvas::TColor>(channels[i]);
  };
  return channel(0) + channel(1) * 0x100u + channel(2) * 0x10000u;
}

// The calls each line of --explain stands for, in the trace's words.
class ExpectedCalls final : public ExplainLineSink {
 public:
  void OnLine(const ExplainLine& d) override {
    Calls calls;
    switch (d.effect) {
      case Effect::kPenDown:
        calls = {TraceLine::PenStyle(zelva::canvas::TPenStyle::psSolid).String(),
                 TraceLine::PenWidth(d.penWidth).String()};
        break;
      case Effect::kPenUp:
        calls = {TraceLine::PenStyle(zelva::canvas::TPenStyle::psClear).String()};
        break;
      case Effect::kColour:
        calls = {TraceLine::PenColour(PenColourOf(d.colour)).String()};
        break;
      case Effect::kLine:
      case Effect::kMove:
        calls = {TraceLine::LineTo(d.to.x, d.to.y).String()};
        break;
      case Effect::kTurn:
      case Effect::kNothing:
        break;
    }
    dispatches.push_back(calls);
  }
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
  const ScriptInput input(script.Path(), limit);

  ExpectedCalls explained;
  ExplainReader explain(explained);
  ReadScript(input, explain);
  Check(explained.dispatches == ReplayDispatches(input, limit),
        "--explain and the replay disagree on the dispatches");

  Diagnostics diagnostics("fuzz", Discard());
  ScriptChecker checker(diagnostics.Findings());
  ReadScript(input, checker);
  diagnostics.Finish();
  ExplainPrinter printer("fuzz", Discard());
  ExplainReader printed(printer);
  ReadScript(input, printed);
  return 0;
}
