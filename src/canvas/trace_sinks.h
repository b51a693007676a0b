#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "canvas/trace_canvas.h"

namespace zelva::canvas {

// Streams each line to a file as it comes, so a trace of any length costs no
// memory. A failed write stays on the stream (ferror) for its owner to
// report once the replay is done.
class TraceFile final : public TraceSink {
 public:
  explicit TraceFile(std::FILE* out) : out_(out) {}
  void Put(const TraceLine& line) override;

 private:
  std::FILE* out_;
};

// Keeps every line in memory, for whatever compares a replay's calls.
class TraceRecording final : public TraceSink {
 public:
  void Put(const TraceLine& line) override { lines.emplace_back(line.Text()); }
  // The lines as a trace file would hold them, each ending in a newline.
  std::string Text() const;

  std::vector<std::string> lines;
};

}  // namespace zelva::canvas
