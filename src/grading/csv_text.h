#pragma once

#include <string>
#include <string_view>

namespace zelva::grading {

// How a spreadsheet reads a CSV file: where numbers have a decimal comma,
// fields are separated by ";".
struct CsvStyle {
  char separator = ',';
  char decimal = '.';
};

// The style of the spreadsheets of a language's users ("en", "cs"): Czech
// ones write a decimal comma.
CsvStyle LanguageCsvStyle(std::string_view languageCode);

// One field of a CSV row: quoted, with its quotes doubled, when it holds the
// separator, a quote or a line end.
std::string CsvField(std::string_view text, char separator = ',');

// A text field of a CSV row for a spreadsheet: a field that a spreadsheet
// would take for a formula (one beginning with "=", "+", "-", "@", a tab or
// a carriage return) gets a "'" in front, which shows it as text.
std::string CsvText(std::string_view text, char separator = ',');

// "12.5" for a percent or a number of seconds: at most one decimal for
// percents (rounded down, so that a near miss never shows as a full match),
// three for seconds, no trailing zeros.
std::string PercentText(double percent);
std::string SecondsText(double seconds);

// A number as a locale writes it: "12,5" where the decimal separator is a comma.
std::string LocalDecimal(std::string number, char decimalSeparator);

}  // namespace zelva::grading
