/*
 * Writes each line with its newline to a stream, or joins recorded lines, stored without one, into
 * that form.
 */
#include "canvas/trace_sinks.h"

namespace zelva::canvas {

void TraceFile::Put(const TraceLine& line) {
  const std::string_view text = line.TextAndNewline();
  std::fwrite(text.data(), 1, text.size(), out_);
}

std::string TraceRecording::Text() const {
  std::string text;
  for (const std::string& line : lines) {
    text += line;
    text += '\n';
  }
  return text;
}

}  // namespace zelva::canvas
