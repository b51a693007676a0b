/*
 * Turns single values into CSV fields: text is guarded and quoted, while numbers are cut to short
 * dotted decimals, whose dot LocalDecimal swaps afterwards.
 */
#include "grading/csv_text.h"

#include <cmath>
#include <cstdio>

namespace zelva::grading {

namespace {

std::string Trimmed(std::string text) {
  // Without a dot the zeros count: "100" must not become "1".
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string Fixed(double value, int decimals) {
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
  return Trimmed(buffer);
}

}  // namespace

CsvStyle LanguageCsvStyle(std::string_view languageCode) {
  return languageCode == "cs" ? CsvStyle{';', ','} : CsvStyle{};
}

std::string CsvField(std::string_view text, char separator) {
  if (text.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
    return std::string(text);
  }
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvText(std::string_view text, char separator) {
  std::string field;
  if (!text.empty() && std::string_view("=+-@\t\r").find(text[0]) != std::string_view::npos) {
    field.push_back('\'');
  }
  field.append(text);
  // The apostrophe goes on before the quoting, so it lands inside the quotes.
  return CsvField(field, separator);
}

std::string PercentText(double percent) {
  // The 1e-9 keeps a product a hair below a whole tenth from losing it; 99.96 gives floor(999.6) =
  // 999, so "99.9".
  return Fixed(std::floor(percent * 10.0 + 1e-9) / 10.0, 1);
}

std::string SecondsText(double seconds) {
  return Fixed(seconds, 3);
}

std::string LocalDecimal(std::string number, char decimalSeparator) {
  for (char& c : number) {
    if (c == '.') c = decimalSeparator;
  }
  return number;
}

}  // namespace zelva::grading
