/*
 * Runs trace canvases through one fixed sequence of calls and checks the text lines they produce,
 * in memory and in a temporary file, along with the pen width they report. MakeEveryCall and
 * kEveryCall are two sides of the same sequence, so a call added to one needs its line at the same
 * place in the other. The last test chains two canvases to check what is passed on.
 */
#include "canvas/trace_canvas.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "canvas/trace_sinks.h"

namespace zelva {
namespace {

constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Every kind of call, with the numbers at the ends of their ranges: the
// longest line a trace can hold is an ellipse of four kMin.
void MakeEveryCall(canvas::TraceCanvas& canvas) {
  canvas.SetPenStyle(canvas::TPenStyle::psClear);
  canvas.SetPenStyle(canvas::TPenStyle::psSolid);
  // A negative width is still traced, although the later tests show that it does not change what
  // GetPenWidth returns.
  canvas.SetPenWidth(kMin);
  canvas.SetPenColour(0xFFFFFFFFu);
  canvas.SetPenColour(canvas::clBlack);
  canvas.MovePenTo(kMax, 0);
  canvas.DrawLineTo(-7, kMin);
  canvas.DrawEllipse(kMin, kMin, kMin, kMin);
  canvas.Yield();
}

// Colours are written unsigned, so 0xFFFFFFFF reads 4294967295 and not -1, while widths and
// coordinates keep their sign.
const std::vector<std::string> kEveryCall = {
    "pen-style clear",
    "pen-style solid",
    "pen-width -2147483648",
    "pen-colour 4294967295",
    "pen-colour 0",
    "move-to 2147483647 0",
    "line-to -7 -2147483648",
    "ellipse -2147483648 -2147483648 -2147483648 -2147483648",
    "yield"};

TEST(TraceCanvasTest, WritesOneLinePerCallInMemoryAndToAFile) {
  canvas::TraceRecording recording;
  canvas::TraceCanvas recorder(recording);
  MakeEveryCall(recorder);
  EXPECT_EQ(recording.lines, kEveryCall);

  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  canvas::TraceFile streamed(file);
  canvas::TraceCanvas writer(streamed);
  MakeEveryCall(writer);
  // One byte more than expected, so surplus output in the file makes the texts differ instead of
  // being cut off unnoticed.
  std::string written(recording.Text().size() + 1, '\0');
  // The stream was last written to; C requires a reposition or flush before it may be read.
  std::rewind(file);
  written.resize(std::fread(written.data(), 1, written.size(), file));
  std::fclose(file);
  EXPECT_EQ(written, recording.Text());
  // Each of the two lines is 15 characters and a newline, hence 32. This pins the line ends
  // without relying on Text().
  EXPECT_EQ(written.substr(0, 32), "pen-style clear\npen-style solid\n");
}

TEST(TraceCanvasTest, WithoutATargetKeepsThePenWidthAsASurfaceDoes) {
  canvas::TraceRecording recording;
  canvas::TraceCanvas fresh(recording);
  EXPECT_EQ(fresh.GetPenWidth(), 1);
  fresh.SetPenWidth(9);
  fresh.SetPenWidth(-3);  // ignored
  EXPECT_EQ(fresh.GetPenWidth(), 9);
  fresh.SetPenWidth(0);
  EXPECT_EQ(fresh.GetPenWidth(), 0);
  EXPECT_EQ(
      canvas::TraceCanvas(recording, canvas::TraceCanvas::kClearedSurfacePenWidth).GetPenWidth(),
      0);
}

TEST(TraceCanvasTest, PassesEveryCallOnToItsTarget) {
  canvas::TraceRecording passedOn;
  canvas::TraceCanvas target(passedOn, 5);
  canvas::TraceRecording recording;
  canvas::TraceCanvas recorder(recording, target);
  // The recorder was given no width of its own, so the 5 can only come from the target.
  EXPECT_EQ(recorder.GetPenWidth(), 5);
  MakeEveryCall(recorder);
  recorder.SetPenWidth(4);
  EXPECT_EQ(recorder.GetPenWidth(), 4);
  EXPECT_EQ(recording.lines.back(), "pen-width 4");
  // The yield marks the trace only: it is no call on the target.
  std::vector<std::string> expected = kEveryCall;
  expected.erase(expected.end() - 1);
  expected.push_back("pen-width 4");
  EXPECT_EQ(passedOn.lines, expected);
}

}  // namespace
}  // namespace zelva
