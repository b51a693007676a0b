#pragma once

#include "batch/batch_options.h"

namespace zelva::batch {

// Runs a whole batch: the outputs, index.html, summary.csv and one summary
// line on standard output. Returns the exit status: 0 when every script
// rendered (and passed, with a model), 1 otherwise. Throws zelva::Exception
// when the batch cannot start, render::UsageError when the folders clash.
int RunBatch(const BatchOptions& options);

}  // namespace zelva::batch
