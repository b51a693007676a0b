#pragma once

#include <string>
#include <string_view>

namespace zelva::batch {

// Text made safe to stand in HTML, between tags or in a quoted attribute.
std::string HtmlEscaped(std::string_view text);

// A relative path made safe as a link: every byte but letters, digits, "/",
// "-", ".", "_" and "~" written as %XX.
std::string UrlEscaped(std::string_view path);

// One field of a CSV row: quoted, with its quotes doubled, when it holds the
// separator, a quote or a line end.
std::string CsvField(std::string_view text, char separator = ',');

// A text field of a CSV row for a spreadsheet: a field that a spreadsheet
// would take for a formula (one beginning with "=", "+", "-", "@", a tab or
// a carriage return) gets a "'" in front, which shows it as text.
std::string CsvText(std::string_view text, char separator = ',');

}  // namespace zelva::batch
