#pragma once

#include <string>
#include <string_view>

#include "grading/csv_text.h"

namespace zelva::batch {

// Text made safe to stand in HTML, between tags or in a quoted attribute.
std::string HtmlEscaped(std::string_view text);

// A relative path made safe as a link: every byte but letters, digits, "/",
// "-", ".", "_" and "~" written as %XX.
std::string UrlEscaped(std::string_view path);

using grading::CsvField;
using grading::CsvText;

}  // namespace zelva::batch
