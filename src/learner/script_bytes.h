#pragma once

#include <cstdint>
#include <string_view>

#include "learner/script_reading.h"

namespace zelva::learner {

// ReadScript for a script held in memory, as a page or a test has it: its
// commands are made in memory too, with the normaliser the command file is
// made with. Holds the script's commands (about its size) while it reads.
void ReadScriptBytes(std::string_view script, std::int32_t moveLimit, DispatchSink& sink);

}  // namespace zelva::learner
