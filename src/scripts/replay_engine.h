#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "canvas/turtle_canvas.h"
#include "scripts/script_normaliser.h"

namespace zelva {

struct ReplayHooks {
  std::function<std::int32_t()> ReadMoveLimit;  // asked before every dispatch
  std::function<void()> YieldToWindow;          // called after every forward move
};

// Replays the command file from its start. commandCount is read afresh
// before every dispatch. Throws zelva::Exception when the command file cannot
// be opened and the replay would read from it.
void Replay(bool MarkLastMove, TurtleCanvas& canvas, const std::int32_t& commandCount,
            const ReplayHooks& hooks, const std::string& commandFile = kCommandFileName);

}  // namespace zelva
