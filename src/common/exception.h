#pragma once

#include <stdexcept>
#include <string>

namespace zelva::common {

// The one failure type of the program: it carries the text that the window's
// error report shows to the user.
class Exception : public std::runtime_error {
 public:
  explicit Exception(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace zelva::common
