// The window's "Vykreslit cele" on a long script against the renderer's
// DrawScript on the same script in the same process: wall time, repaints of
// the picture per second, and how long input waits while the replay runs.
// Run under an X server (see run_window_bench.sh):
//   zelva_bench_window WORKDIR [FORWARD_MOVES]
#include <time.h>

#include <QDir>
#include <QGuiApplication>
#include <QWindow>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <fstream>
#include <stdexcept>
#include <string>

#include "ui/Unit1.h"
#include "input_probe.h"
#include "paint_counter.h"
#include "ui/platform/TApplication.h"
#include "render/render_job.h"
#include "surface/drawing_surface.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace zelva::ui;

constexpr int kMovesPerRow = 97;  // 7-pixel moves across 679 pixels
constexpr auto kProbeInterval = std::chrono::milliseconds(5);

double Seconds(Clock::duration duration) {
  return std::chrono::duration<double>(duration).count();
}

// Processor time of the calling thread: on a busy machine a thread that gets
// only part of a processor waits for it, and its waits say little of the program.
double ThreadCpuSeconds() {
  // This clock counts the calling thread alone, so both readings of an interval must be taken on
  // the same thread.
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

struct Timing {
  double wallSeconds = 0;
  double cpuSeconds = 0;
  // A share near 1 means the thread was running almost all the time; a lower one means it waited,
  // for a processor or for something else.
  double CpuShare() const { return wallSeconds > 0 ? cpuSeconds / wallSeconds : 0.0; }
};

// Short moves of a 3-pixel pen sweeping the picture row by row, down and up
// again, in a new colour each sweep, until the number of forward moves is met.
long WriteSweepScript(const std::string& path, long forwardMoves) {
  std::ofstream script(path);
  script << "p(0) f(340) l(90) f(340) r(180) p(3)\n";
  static const char* const kColours[] = {"255,0,0",   "0,128,255", "0,160,0",  "200,0,200",
                                         "255,128,0", "0,0,0",     "128,128,0"};
  // Counts forward commands only; turns, colours and pen changes are left out.
  long written = 2;  // the two moves to the corner
  for (int sweep = 0; written < forwardMoves; ++sweep) {
    script << "c(" << kColours[sweep % 7] << ")\n";
    // Each row ends on the side where it began, with the same heading, so swapping the two turns
    // is enough to send the next sweep back the other way.
    const char* out = sweep % 2 == 0 ? "r" : "l";
    const char* back = sweep % 2 == 0 ? "l" : "r";
    // A row is two strips 3 pixels apart and moves the pen on by 6 pixels, so 113 rows cover 678.
    // The count is tested only between rows of 196 moves, so the total can pass the request:
    // 1000000 asked for gives 2 + 5103 * 196 = 1000190.
    for (int row = 0; row < 113 && written < forwardMoves; ++row) {
      for (int move = 0; move < kMovesPerRow; ++move) script << "f(7)";
      script << out << "(90)f(3)" << out << "(90)\n";
      for (int move = 0; move < kMovesPerRow; ++move) script << "f(7)";
      script << back << "(90)f(3)" << back << "(90)\n";
      written += 2 * kMovesPerRow + 2;
    }
  }
  // Flushing here brings out a failed open or write while it can still be reported; the destructor
  // would close the file without a word.
  if (!script.flush()) throw std::runtime_error("Cannot write " + path);
  return written;
}

// Runs the event loop by hand, because the window can only become exposed while its events are
// handled. After ten seconds it throws, which main turns into exit code 1.
void WaitUntilShown(TForm& form) {
  const auto deadline = Clock::now() + std::chrono::seconds(10);
  while (form.windowHandle() == nullptr || !form.windowHandle()->isExposed()) {
    if (Clock::now() > deadline) throw std::runtime_error("The window was never shown");
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
  }
}

// The results of one click. The two sets of waits are the probe's first pass over the queue and
// everything posted after it, and DrawInWindow fills the members by position, so their order
// matters.
struct WindowRun {
  Timing timing;
  std::size_t repaints = 0;
  zelva::bench::InputProbe::Waits whileNormalising;
  zelva::bench::InputProbe::Waits whileReplaying;
};

// Has to run on the GUI thread, since the click, the painting and the thread's processor time are
// all measured there.
WindowRun DrawInWindow(TForm1& form, const std::string& scriptPath) {
  form.Edit1->setText(QString::fromStdString(scriptPath));
  zelva::bench::PaintCounter paints;
  // The filter only counts and lets each event go on to Image1, so the picture is painted as
  // usual.
  form.Image1->installEventFilter(&paints);
  zelva::bench::InputProbe probe(kProbeInterval);
  // Started before the clocks are read and stopped after them, so starting and joining its thread
  // stay out of the timing.
  probe.Start();
  const auto start = Clock::now();
  const double cpuStart = ThreadCpuSeconds();
  form.Button2->click();  // returns when the replay has ended
  const Timing timing{Seconds(Clock::now() - start), ThreadCpuSeconds() - cpuStart};
  probe.Stop();
  form.Image1->removeEventFilter(&paints);
  return {timing, paints.Count(), probe.FirstPass(), probe.AfterFirstPass()};
}

// The yardstick for the window: the same script drawn without one, timed around the DrawScript
// call alone.
Timing DrawWithRenderer(const std::string& scriptPath, zelva::surface::DrawingSurface& surface) {
  zelva::render::RenderOptions options;
  options.scriptPath = scriptPath;
  const auto start = Clock::now();
  const double cpuStart = ThreadCpuSeconds();
  zelva::render::DrawScript(options, surface);
  return {Seconds(Clock::now() - start), ThreadCpuSeconds() - cpuStart};
}

// Compares whole 32-bit words, so a difference in any of a pixel's four bytes counts, whether or
// not it would show.
bool SamePixels(const zelva::surface::DrawingSurface& a, const zelva::surface::DrawingSurface& b) {
  const std::size_t words =
      zelva::surface::DrawingSurface::kWidth * zelva::surface::DrawingSurface::kHeight;
  return std::memcmp(a.Pixels(), b.Pixels(), words * sizeof(std::uint32_t)) == 0;
}

void PrintWaits(const char* phase, const zelva::bench::InputProbe::Waits& waits) {
  std::printf("  %-34s %10.2f   (99%% under %.2f ms, %zu events, one each %lld ms; target <= 16)\n",
              (std::string(phase) + ", longest ms").c_str(), waits.longestMs, waits.percentile99Ms,
              waits.events, static_cast<long long>(kProbeInterval.count()));
}

// The rate uses wall time: 1000190 moves in 2 s print as 500095 moves/s.
void PrintTiming(const char* what, long moves, const Timing& timing) {
  std::printf("  %-34s %10.3f %10.3f %8.0f%% %12.0f\n", what, timing.wallSeconds, timing.cpuSeconds,
              100.0 * timing.CpuShare(),
              timing.wallSeconds > 0 ? static_cast<double>(moves) / timing.wallSeconds : 0.0);
}

// The targets are printed for the reader to judge and are not checked; only the picture comparison
// affects the exit code.
void PrintTable(long moves, const Timing& renderer, const WindowRun& window, bool same) {
  std::printf("Replay of %ld forward moves, window on %s\n", moves,
              qPrintable(QGuiApplication::platformName()));
  std::printf("  %-34s %10s %10s %9s %12s\n", "", "wall s", "cpu s", "cpu/wall", "moves/s");
  PrintTiming("renderer (DrawScript)", moves, renderer);
  PrintTiming("window (Vykreslit cele)", moves, window.timing);
  // On a busy machine the processor ratio is the steadier of the two, as it leaves out time spent
  // waiting for a processor.
  std::printf("  %-34s %10.2f %10.2f   (target <= 3)\n", "window / renderer",
              window.timing.wallSeconds / renderer.wallSeconds,
              window.timing.cpuSeconds / renderer.cpuSeconds);
  // The wall time spans the whole click, normalising included, so this rate is an average over
  // both phases.
  std::printf("  %-34s %10zu   (%.1f per second; target about 60)\n", "repaints of Image1",
              window.repaints, static_cast<double>(window.repaints) / window.timing.wallSeconds);
  PrintWaits("input wait, replay", window.whileReplaying);
  PrintWaits("input wait, normalising", window.whileNormalising);
  std::printf("  %-34s %10s\n", "same picture as the renderer", same ? "yes" : "NO");
}

}  // namespace

// Exits with 0 when both pictures agree, 1 when they differ or something throws, and 2 on wrong
// usage.
int main(int argc, char** argv) {
  if (argc < 2 || argc > 3) {
    std::fprintf(stderr, "usage: zelva_bench_window WORKDIR [FORWARD_MOVES]\n");
    return 2;
  }
  try {
    TApplication::PrepareStart();
    TApplication application(argc, argv);
    const std::string workDir = argv[1];
    const long wanted = argc == 3 ? std::strtol(argv[2], nullptr, 10) : 1000000;
    const std::string scriptPath = workDir + "/bench_script.txt";
    // The moves actually written, not the number wanted, are what the rates are worked out from.
    const long moves = WriteSweepScript(scriptPath, wanted);

    zelva::surface::DrawingSurface rendered;
    const Timing renderer = DrawWithRenderer(scriptPath, rendered);

    Application->CreateForm(Form1);
    Form1->ShowStored();
    // A window that is not exposed gets no paint events, so a click before this point could leave
    // out repaints and their cost.
    WaitUntilShown(*Form1);
    QDir::setCurrent(QString::fromStdString(workDir));  // where "data.txt" goes
    const WindowRun window = DrawInWindow(*Form1, scriptPath);
    // Both surfaces hold their finished picture by now, since each drawing call returns only after
    // its replay.
    const bool same = SamePixels(Form1->Image1->Surface(), rendered);
    PrintTable(moves, renderer, window, same);
    return same ? 0 : 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "zelva_bench_window: %s\n", failure.what());
    return 1;
  }
}
