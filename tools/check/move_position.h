#pragma once

#include <atomic>
#include <cstdint>
#include <optional>

#include "check/script_input.h"
#include "learner/source_walker.h"

namespace zelva::check {

// Where the script's forward move number `move` (1 for the first) begins, or
// none when the script makes fewer moves. Throws Exception when the script
// cannot be read, and zelva::WorkStopped once `*stop` holds true.
std::optional<learner::SourcePosition> PositionOfMove(const ScriptInput& input,
                                                      std::int64_t move,
                                                      const std::atomic<bool>* stop = nullptr);

}  // namespace zelva::check
