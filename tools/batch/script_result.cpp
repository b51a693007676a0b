/*
 * Maps a batch status to the grading one, whose names StatusName borrows.
 */
#include "batch/script_result.h"

namespace zelva::batch {

grading::GradeStatus GradeStatusOf(ScriptStatus status) {
  switch (status) {
    case ScriptStatus::kRendered:
      return grading::GradeStatus::kRendered;
    case ScriptStatus::kTimedOut:
      return grading::GradeStatus::kTimedOut;
    case ScriptStatus::kSkipped:
      return grading::GradeStatus::kSkipped;
    // Shares the final return, so that a value outside the enumerators also counts as failed.
    case ScriptStatus::kFailed:
      break;
  }
  return grading::GradeStatus::kFailed;
}

const char* StatusName(ScriptStatus status) {
  return grading::StatusName(GradeStatusOf(status));
}

}  // namespace zelva::batch
