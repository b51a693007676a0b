#pragma once

#include <string>
#include <string_view>

namespace zelva::web {

// Appends `text` as a JSON string. What the core says is UTF-8 throughout
// (a learner's text is quoted by whole characters, other bytes escaped), so
// only the quote, the backslash and control bytes need escaping.
void AppendJsonString(std::string& out, std::string_view text);

}  // namespace zelva::web
