#pragma once

#include "common/exception.h"

namespace zelva::common {

// Thrown where long work notices that its caller asked it to stop (a batch's
// deadline): the work is given up, not failed.
class WorkStopped : public Exception {
 public:
  WorkStopped() : Exception("The work was stopped") {}
};

}  // namespace zelva::common
