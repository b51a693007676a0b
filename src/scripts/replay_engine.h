#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "canvas/turtle_canvas.h"
#include "scripts/script_normaliser.h"

namespace zelva {

// ReadMoveLimit is asked afresh before every dispatch, and the replay stops
// when the answer is no greater than the forward moves made so far. When the
// last move is marked, it is asked twice more on every forward move: before
// the line, to widen the pen, and after it, to draw the marker, each time
// whether this move is the last one. Without a command file it is asked once,
// before the first dispatch.
struct ReplayHooks {
  std::function<std::int32_t()> ReadMoveLimit;
  std::function<void()> YieldToWindow;  // called after every forward move
};

// Replays the command file from its start. commandCount is read afresh
// before every dispatch. Throws zelva::Exception when the command file cannot
// be opened and the replay would read from it.
void Replay(bool MarkLastMove, TurtleCanvas& canvas, const std::int32_t& commandCount,
            const ReplayHooks& hooks, const std::string& commandFile = kCommandFileName);

}  // namespace zelva
