/*
 * Gives the hostile tests their common ground: process setup, input streamed through a FIFO by a
 * second thread, a memory reading and a replay that records its canvas calls. A test creates the
 * feeder first and reads the same path on its own thread, so writer and reader run side by side.
 * Destroying the feeder waits for the writer to end.
 */
#include "hostile_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "files/write_all.h"

#include "canvas/trace_sinks.h"
#include "surface/surface_canvas.h"

namespace zelva::hostile {

void HostileTest::SetUp() {
  // A reader that stops early must not kill the test through SIGPIPE.
  std::signal(SIGPIPE, SIG_IGN);
  startDir_ = std::filesystem::current_path();
}

void HostileTest::TearDown() {
  std::filesystem::current_path(startDir_);
}

namespace {

void Feed(const std::string& path, const std::string& head, const std::string& pattern,
          std::uint64_t total, const std::string& tail) {
  // This open blocks until a reader opens the FIFO, so it runs on the writer's thread and not in
  // the constructor. The pattern must not be empty, or the block below would not grow.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  // Large blocks keep the pipe busy without storing the stream.
  std::string block;
  while (block.size() < (1u << 20)) block += pattern;
  // A failed write means the reader went away: the rest is not wanted.
  bool open = files::WriteAll(fd, head.data(), head.size());
  for (std::uint64_t left = total; open && left > 0;) {
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
    open = files::WriteAll(fd, block.data(), size);
    left -= size;
  }
  if (open) files::WriteAll(fd, tail.data(), tail.size());
  ::close(fd);
}

}  // namespace

FifoFeeder::FifoFeeder(const std::string& path, std::string head, std::string pattern,
                       std::uint64_t total, std::string tail) {
  // The FIFO exists before the constructor returns, so the test can open it at once.
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + path);
  writer_ = std::thread(Feed, path, std::move(head), std::move(pattern), total, std::move(tail));
}

FifoFeeder::~FifoFeeder() {
  writer_.join();
}

long PeakRssKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  // This is a high-water mark that does not fall when memory is freed, so callers compare readings
  // from before and after.
  return usage.ru_maxrss;
}

std::vector<std::string> TraceAfterPen(std::int32_t width, const std::vector<std::string>& then) {
  std::vector<std::string> lines = {"pen-style clear", "move-to 350 350", "pen-style solid",
                                    canvas::TraceLine::PenWidth(width).String()};
  lines.insert(lines.end(), then.begin(), then.end());
  return lines;
}

std::vector<std::string> ReplayFile(const std::string& commandFile, std::int32_t commandCount,
                                    surface::DrawingSurface& surface, bool markLastMove,
                                    std::int32_t moveLimit) {
  surface::SurfaceCanvas drawn(surface);
  canvas::TraceRecording trace;
  canvas::TraceCanvas canvas(trace, drawn);
  scripts::ReplayHooks hooks;
  hooks.ReadMoveLimit = [moveLimit] { return moveLimit; };
  hooks.YieldToWindow = [] {};
  files::Replay(markLastMove, canvas, commandCount, hooks, commandFile);
  // A member of a local object is not moved implicitly on return, hence the explicit move.
  return std::move(trace.lines);
}

}  // namespace zelva::hostile
