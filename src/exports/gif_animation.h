#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "exports/gif_frames.h"
#include "scripts/script_session.h"
#include "surface/drawing_surface.h"

namespace zelva::exports {

// How an animation is timed; what is not given takes the defaults: about
// 150 frames, 40 ms apart, the finished picture held for 2 s.
struct GifTiming {
  std::optional<std::int32_t> framesEvery;  // forward moves per frame
  std::optional<std::int32_t> frameDelayMs;
  std::optional<std::int32_t> holdMs;
};

// What became of an animation, for its front end to tell.
struct GifAnimationFacts {
  bool exactColours = true;  // false: more than 256 colours, mapped to the fixed palette
  std::int64_t frames = 0;
};

// The drawing of the session's replay as asked, as frames: the drawing
// growing every `framesEvery` moves and then the finished picture held; when
// the last move is marked, every frame shows its move marked as the step
// button does. `finishedPicture`, when given, answers the finished picture
// (a front end that keeps one); otherwise it is drawn here.
GifAnimationFacts MakeGifFrames(
    const scripts::ScriptSession& session, const GifTiming& timing, GifFrameSink& sink,
    const std::function<const surface::DrawingSurface&()>& finishedPicture = {});

}  // namespace zelva::exports
