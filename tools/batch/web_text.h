#pragma once

#include <string>
#include <string_view>

namespace zelva::batch {

// Text made safe to stand in HTML, between tags or in a quoted attribute.
std::string HtmlEscaped(std::string_view text);

// A relative path made safe as a link: every byte but letters, digits, "/",
// "-", ".", "_" and "~" written as %XX.
std::string UrlEscaped(std::string_view path);

// One field of a CSV row: quoted, with its quotes doubled, when it holds a
// comma, a quote or a line end.
std::string CsvField(std::string_view text);

}  // namespace zelva::batch
