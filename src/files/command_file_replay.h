#pragma once

#include <cstdint>
#include <string>

#include "files/normalise_script.h"
#include "scripts/replay_engine.h"

namespace zelva::files {

// Replays the command file from its start, holding the file and the
// process's hold on it open until the replay ends. commandCount is read
// afresh before every dispatch. Throws zelva::Exception when the command file
// cannot be opened and the replay would read from it.
void Replay(bool MarkLastMove, canvas::TurtleCanvas& canvas, const std::int32_t& commandCount,
            const scripts::ReplayHooks& hooks, const std::string& commandFile = kCommandFileName);

}  // namespace zelva::files
