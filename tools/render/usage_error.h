#pragma once

#include <string>

#include "common/exception.h"

namespace zelva::render {

// Arguments that do not fit the usage: zelva-render ends with status 2.
class UsageError : public common::Exception {
 public:
  explicit UsageError(const std::string& message) : common::Exception(message) {}
};

}  // namespace zelva::render
