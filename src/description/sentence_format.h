#pragma once

#include <string>

namespace zelva::description {

// printf into a string, so that translated formats may reorder their
// arguments ("%2$s").
__attribute__((format(printf, 1, 2))) std::string Formatted(const char* format, ...);

}  // namespace zelva::description
