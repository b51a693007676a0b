/*
 * Turns a script session into what the page takes: RGBA bytes, a trace text or a packed GIF.
 * Rendering and tracing each replay the session onto a canvas of their own. Drawing splits the
 * work in two: it records the calls of one replay first, then plays them onto its own surface in
 * steps.
 */
#include "web_core.h"

#include <cstdio>

#include "canvas/trace_canvas.h"
#include "common/exception.h"
#include "gif_file.h"

namespace zelva::web {

std::vector<std::uint8_t> RgbaOf(const surface::DrawingSurface& surface) {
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

// Keeps the trace's lines, each with its newline, as one text.
class TraceText final : public canvas::TraceSink {
 public:
  void Put(const canvas::TraceLine& line) override { text.append(line.TextAndNewline()); }
  std::string text;
};

}  // namespace

std::vector<std::uint8_t> RenderRgba(const scripts::ScriptSession& session) {
  return RenderRgba(session, {});
}

std::vector<std::uint8_t> RenderRgba(const scripts::ScriptSession& session,
                                     const AfterMove& afterMove) {
  surface::DrawingSurface surface;
  surface.ClearSurface();
  surface::SurfaceCanvas canvas(surface);
  std::function<void(std::int32_t)> told;
  // Stays empty without an afterMove, since calling an empty std::function throws
  // bad_function_call. It captures by reference, so it holds only while this function runs.
  if (afterMove) told = [&](std::int32_t moves) { afterMove(moves, surface); };
  session.ReplayAsAsked(canvas, told);
  return RgbaOf(surface);
}

// Drawn nowhere, the replay sees the pen of a cleared surface, as it does
// when it draws the picture.
std::string Trace(const scripts::ScriptSession& session) {
  TraceText trace;
  canvas::TraceCanvas tracer(trace, canvas::TraceCanvas::kClearedSurfacePenWidth);
  session.ReplayAsAsked(tracer, [&tracer](std::int32_t) { tracer.Yield(); });
  return std::move(trace.text);
}

Gif GifOf(const scripts::ScriptSession& session, const exports::GifTiming& timing) {
  GifFile file;
  const exports::GifAnimationFacts facts = exports::MakeGifFrames(session, timing, file);
  return {file.Finish(), facts.exactColours};
}

Drawing::Drawing(const scripts::ScriptSession& session) {
  // The whole replay is recorded here, so a script that cannot be replayed fails on construction,
  // and Advance needs the session no more.
  session.ReplayAsAsked(calls_, [this](std::int32_t) { calls_.EndMove(); });
  surface_.ClearSurface();
}

void Drawing::Advance(std::int32_t moves) {
  // at_ is the place in the recording where the next step starts; Done compares it with the
  // recording's end.
  at_ = calls_.Play(at_, moves, canvas_, movesDone_);
}

std::vector<std::uint8_t> Drawing::Rgba() const {
  return RgbaOf(surface_);
}

}  // namespace zelva::web
