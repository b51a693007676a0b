#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zelva::render {

// Whether `option` ("--limit") is one of zelva-render's options that take a
// value, in either mode: one picture or the batch.
bool TakesValue(std::string_view option);

// The arguments with each "--name=value" of an option that takes a value
// written as the two arguments "--name" "value", as getopt_long reads them
// ("--format=" gives an empty value); nothing after "--" changes. Throws
// UsageError for "--name=value" of an option that takes none.
std::vector<std::string> WithValuesApart(const std::vector<std::string>& args);

}  // namespace zelva::render
