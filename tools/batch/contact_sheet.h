#pragma once

#include <string>
#include <vector>

#include "batch/batch_options.h"
#include "batch/script_folder.h"
#include "batch/script_result.h"

namespace zelva::batch {

// index.html: one static page with no scripts, for opening straight from the
// file system. A grid of cards, one per script: its thumbnail linking to the
// full picture, a link to the script, its counts, time and status, every
// warning of --check with its notes, and with a model the diff, the match and
// where the script parts from the model, weakest first; then the files of the
// input folder that were not taken, and why. Every link is relative to the
// output folder; `scriptLinks` holds each script's link in the results'
// order, empty for a script that is not there to open. In the language of
// the messages.
std::string ContactSheet(const std::vector<ScriptResult>& results,
                         const std::vector<std::string>& scriptLinks,
                         const std::vector<NotTaken>& notTaken, const BatchOptions& options);

}  // namespace zelva::batch
