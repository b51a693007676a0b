#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "render/render_options.h"

namespace zelva::render {

// The options that choose and shape the picture file (--format,
// --no-background, --every, --delay, --hold, --storyboard). When args[i] is
// one of them, stores it (taking its value, so i moves on) and returns true.
// Throws UsageError for a value out of range.
bool ParsePictureOption(const std::vector<std::string>& args, std::size_t& i,
                        RenderOptions& options);

// Refuses options that do nothing for the format OUTPUT gets, and names that
// no format has; throws UsageError.
void CheckPictureOptions(const RenderOptions& options);

// Their lines of the usage text, and the list of formats.
std::string PictureOptionUsage();

}  // namespace zelva::render
