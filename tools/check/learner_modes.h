#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace zelva::check {

// zelva-render --check: warnings where the reading rules do something a
// learner is unlikely to mean. Returns the exit status: 0 with nothing to
// report, 1 with warnings, 2 when the script cannot be read.
int RunCheck(const std::string& scriptPath, std::int32_t moveLimit);

// What --check finds in a script, written nowhere.
struct CheckCount {
  std::uint64_t warnings = 0;
  std::string first;  // "LINE:COLUMN: message [kind]", empty without warnings
};

// --check for a batch: safe to run on several threads at once, as it keeps
// no state between calls and leaves the locale alone (so its messages are
// in English). Throws Exception when the script cannot be read.
// Once `*stop` holds true it throws zelva::WorkStopped.
CheckCount CountCheckWarnings(const std::string& scriptPath, std::int32_t moveLimit,
                              const std::atomic<bool>* stop = nullptr);

// zelva-render --explain: one line per dispatch, in replay order. Returns 0,
// or 2 when the script cannot be read.
int RunExplain(const std::string& scriptPath, std::int32_t moveLimit);

}  // namespace zelva::check
