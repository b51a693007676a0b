#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "exports/gif_animation.h"
#include "recorded_calls.h"
#include "scripts/script_session.h"
#include "scripts/streamed_commands.h"
#include "surface/drawing_surface.h"
#include "surface/surface_canvas.h"

namespace zelva::web {

// The picture `zelva-render --limit N [--mark] script.txt out.png` writes, as
// bytes red, green, blue, alpha, row after row from the top.
std::vector<std::uint8_t> RenderRgba(const scripts::ScriptSession& session);

// The same picture, with `afterMove` told the forward moves done and shown
// the picture so far after every forward move: a picture that grows.
using AfterMove = std::function<void(std::int32_t moves, const surface::DrawingSurface& surface)>;
std::vector<std::uint8_t> RenderRgba(const scripts::ScriptSession& session,
                                     const AfterMove& afterMove);

std::vector<std::uint8_t> RgbaOf(const surface::DrawingSurface& surface);

// What `zelva-render --trace - ...` writes for the same picture.
std::string Trace(const scripts::ScriptSession& session);

// What `zelva-render [--every N] [--delay MS] [--hold MS] ... out.gif` writes:
// the same frames and colours, packed here.
struct Gif {
  std::vector<std::uint8_t> bytes;
  bool exactColours = true;  // false: more than 256 colours, on the fixed palette
};
Gif GifOf(const scripts::ScriptSession& session, const exports::GifTiming& timing);

// The picture drawn a few forward moves at a time: the calls of one replay,
// recorded, then passed to the surface in steps, which gives the pixels of
// one replay.
class Drawing {
 public:
  explicit Drawing(const scripts::ScriptSession& session);
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  // Draws up to `moves` more forward moves.
  void Advance(std::int32_t moves);
  std::int32_t MovesDone() const { return movesDone_; }
  bool Done() const { return at_ == calls_.End(); }
  std::vector<std::uint8_t> Rgba() const;

 private:
  RecordedCalls calls_;
  surface::DrawingSurface surface_;
  surface::SurfaceCanvas canvas_{surface_};
  std::size_t at_ = 0;
  std::int32_t movesDone_ = 0;
};

}  // namespace zelva::web
