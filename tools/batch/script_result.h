#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "batch/picture_compare.h"
#include "batch/trace_matcher.h"

namespace zelva::batch {

enum class ScriptStatus { kRendered, kFailed, kTimedOut, kSkipped };

// What became of one script of a batch: the facts of the contact sheet and
// of one row of summary.csv.
struct ScriptResult {
  std::string name;  // the script's file name in the input folder
  std::string path;
  std::string stem;  // the outputs' names without their suffixes
  ScriptStatus status = ScriptStatus::kFailed;
  std::string message;  // why it failed or was skipped
  std::optional<std::int32_t> commands;
  std::optional<std::int32_t> forwardMoves;
  double seconds = 0.0;
  std::optional<PictureComparison> comparison;
  std::optional<TraceDifference> firstDifference;
  // What --check finds in a rendered script; none for the others.
  std::optional<std::uint64_t> checkWarnings;
  std::string firstCheckWarning;  // "LINE:COLUMN: message [kind]"
  bool passed = false;            // rendered, and matching the model well enough when there is one
};

const char* StatusName(ScriptStatus status);

}  // namespace zelva::batch
