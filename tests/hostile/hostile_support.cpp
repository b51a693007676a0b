#include "hostile_support.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>

#include "common/write_all.h"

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
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) return;
  // Large blocks keep the pipe busy without storing the stream.
  std::string block;
  while (block.size() < (1u << 20)) block += pattern;
  // A failed write means the reader went away: the rest is not wanted.
  bool open = WriteAll(fd, head.data(), head.size());
  for (std::uint64_t left = total; open && left > 0;) {
    const std::size_t size = static_cast<std::size_t>(std::min<std::uint64_t>(left, block.size()));
    open = WriteAll(fd, block.data(), size);
    left -= size;
  }
  if (open) WriteAll(fd, tail.data(), tail.size());
  ::close(fd);
}

}  // namespace

FifoFeeder::FifoFeeder(const std::string& path, std::string head, std::string pattern,
                       std::uint64_t total, std::string tail) {
  if (::mkfifo(path.c_str(), 0600) != 0) throw std::runtime_error("mkfifo failed: " + path);
  writer_ = std::thread(Feed, path, std::move(head), std::move(pattern), total, std::move(tail));
}

FifoFeeder::~FifoFeeder() {
  writer_.join();
}

long PeakRssKb() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

void RecordingCanvas::SetPenWidth(std::int32_t width) {
  calls.push_back("width " + std::to_string(width));
  surface_.SetPenWidth(width);
}

void RecordingCanvas::SetPenColour(TColor colour) {
  calls.push_back("colour " + std::to_string(colour));
  surface_.SetPenColour(colour);
}

void RecordingCanvas::DrawLineTo(std::int32_t x, std::int32_t y) {
  calls.push_back("line-to " + std::to_string(x) + " " + std::to_string(y) + " width " +
                  std::to_string(surface_.GetPenWidth()));
  surface_.DrawLineTo(x, y);
}

void RecordingCanvas::DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                  std::int32_t y2) {
  calls.push_back("ellipse " + std::to_string(x1) + " " + std::to_string(y1) + " " +
                  std::to_string(x2) + " " + std::to_string(y2));
  surface_.DrawEllipse(x1, y1, x2, y2);
}

std::vector<std::string> ReplayFile(const std::string& commandFile, std::int32_t commandCount,
                                    DrawingSurface& surface, bool markLastMove,
                                    std::int32_t moveLimit) {
  RecordingCanvas canvas(surface);
  ReplayHooks hooks;
  hooks.ReadMoveLimit = [moveLimit] { return moveLimit; };
  hooks.YieldToWindow = [] {};
  Replay(markLastMove, canvas, commandCount, hooks, commandFile);
  return canvas.calls;
}

}  // namespace zelva::hostile
