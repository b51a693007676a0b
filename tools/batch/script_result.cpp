#include "batch/script_result.h"

#include "check/messages.h"

namespace zelva::batch {

const char* StatusName(ScriptStatus status) {
  switch (status) {
    case ScriptStatus::kRendered:
      return check::Marked("rendered");
    case ScriptStatus::kFailed:
      return check::Marked("failed");
    case ScriptStatus::kTimedOut:
      return check::Marked("timed out");
    case ScriptStatus::kSkipped:
      return check::Marked("skipped");
  }
  return check::Marked("failed");
}

}  // namespace zelva::batch
