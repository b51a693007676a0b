#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "canvas/turtle_canvas.h"
#include "common/file_error.h"
#include "scripts/byte_source.h"

namespace zelva::scripts {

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

// The command file's bytes as a replay is given them, or why there are none.
struct ReplayCommands {
  std::unique_ptr<ByteSource> bytes;
  std::optional<common::FileError> failure;  // why bytes is null
};

// Replays the commands from their start. commandCount is read afresh before
// every dispatch. Throws the failure when there are no bytes and the replay
// would read from them, and whatever the source throws.
void Replay(bool MarkLastMove, canvas::TurtleCanvas& canvas, const std::int32_t& commandCount,
            const ReplayHooks& hooks, ReplayCommands commands);

}  // namespace zelva::scripts
