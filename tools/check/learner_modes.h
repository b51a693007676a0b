#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "check/diagnostics.h"
#include "check/script_input.h"

namespace zelva::check {

// zelva-render --check: warnings where the reading rules do something a
// learner is unlikely to mean. Returns the exit status: 0 with nothing to
// report, 1 with warnings, 2 when the script cannot be read.
int RunCheck(const std::string& scriptPath, std::int32_t moveLimit);

// What --check finds in a script, written nowhere.
struct CheckCount {
  std::uint64_t warnings = 0;
  std::vector<CheckWarning> shown;  // in the script's order, with their notes
};

// --check for a batch: safe to run on several threads at once, as it keeps
// no state between calls, leaves the locale alone (its messages are in the
// language InitMessages chose, English before), and the private folder each
// call makes is registered for the signal clean-up beside the others'
// (files/signal_cleanup.h). Throws Exception when
// the script cannot be read, and zelva::WorkStopped once `*stop` holds true.
CheckCount CountCheckWarnings(const ScriptInput& input, const std::atomic<bool>* stop = nullptr);

// zelva-render --explain: one line per command carried out, in replay order,
// or a line saying that there is nothing to explain. Returns 0, or 2 when the
// script cannot be read.
int RunExplain(const std::string& scriptPath, std::int32_t moveLimit);

}  // namespace zelva::check
