#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <vector>

#include "comparison/ink_alignment.h"
#include "comparison/picture_comparison.h"
#include "comparison/trace_matcher.h"
#include "check/diagnostics.h"
#include "grading/summary_table.h"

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
  std::optional<comparison::PictureComparison> comparison;
  std::optional<comparison::PixelOffset> alignment;  // --align: how far the picture was moved
  std::optional<comparison::TraceDifference> firstDifference;
  std::optional<std::uint64_t> differenceLine;  // the script line of the move where they part
  std::vector<std::string> warnings;  // what writing the pictures warned about (a GIF's palette)
  // What --check finds in a rendered script; none for the others.
  std::optional<std::uint64_t> checkWarnings;
  std::vector<check::CheckWarning> checkShown;  // in the script's order, with their notes
  bool passed = false;            // rendered, and matching the model well enough when there is one
};

// The status as the core's summary table has it, and in English, as the
// catalogue looks it up.
grading::GradeStatus GradeStatusOf(ScriptStatus status);
const char* StatusName(ScriptStatus status);

}  // namespace zelva::batch
