#pragma once

#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/script_result.h"

namespace zelva::batch {

// index.html: one static page with no scripts, for opening straight from the
// file system. A grid of cards, one per script: its thumbnail linking to the
// full picture, a link to the script, its counts, time and status, and with a
// model the diff and the match, weakest first. Every link is relative to the
// output folder; `scriptLinks` holds each script's link in the results' order.
std::string ContactSheet(const std::vector<ScriptResult>& results,
                         const std::vector<std::string>& scriptLinks, const BatchOptions& options);

}  // namespace zelva::batch
