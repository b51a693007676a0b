#pragma once

#include <string>

namespace zelva::render {

// Removes the render's private command file and its folder when the process
// is ended by SIGINT, SIGTERM, SIGHUP or SIGPIPE, and then ends by the same
// signal, so the caller sees the conventional status (128 + the signal).
// A signal the process was started with ignored stays ignored.
void RemoveOnSignal(const std::string& folder, const std::string& file);

// The render removes them itself from here on.
void ForgetRemovalOnSignal();

}  // namespace zelva::render
