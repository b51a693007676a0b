#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "memory_script.h"
#include "recorded_calls.h"
#include "surface/drawing_surface.h"
#include "surface/surface_canvas.h"

namespace zelva::web {

// A script is its bytes as they are, any bytes.
using ScriptBytes = std::span<const std::uint8_t>;

// The picture `zelva-render --limit N [--mark] script.txt out.png` writes, as
// bytes red, green, blue, alpha, row after row from the top.
std::vector<std::uint8_t> RenderRgba(ScriptBytes script, const DrawRequest& request);

// What `zelva-render --trace - ...` writes for the same picture.
std::string Trace(ScriptBytes script, const DrawRequest& request);

// What `zelva-render --check|--explain --limit N script.txt` writes on
// standard output (English), read from the bytes in memory.
std::string CheckText(ScriptBytes script, std::int32_t limit);
std::string ExplainText(ScriptBytes script, std::int32_t limit);

// The forward moves done after each command --explain tells of, in its order.
std::vector<std::int32_t> ExplainMoves(ScriptBytes script, std::int32_t limit);

// The picture drawn a few forward moves at a time: the calls of one replay,
// recorded, then passed to the surface in steps, which gives the pixels of
// one replay.
class Drawing {
 public:
  Drawing(ScriptBytes script, const DrawRequest& request);
  Drawing(const Drawing&) = delete;
  Drawing& operator=(const Drawing&) = delete;
  // Draws up to `moves` more forward moves.
  void Advance(std::int32_t moves);
  std::int32_t MovesDone() const { return movesDone_; }
  bool Done() const { return at_ == calls_.End(); }
  std::vector<std::uint8_t> Rgba() const;

 private:
  RecordedCalls calls_;
  DrawingSurface surface_;
  SurfaceCanvas canvas_{surface_};
  std::size_t at_ = 0;
  std::int32_t movesDone_ = 0;
};

}  // namespace zelva::web
