/*
 * Answers which options expect a value, and splits "--name=value" arguments into two. Both jobs
 * search one constant table by exact name, so the two can't disagree about an option. A name that
 * the table lacks counts as taking no value, and an argument that uses it passes through in one
 * piece.
 */
#include "render/option_values.h"

#include <algorithm>
#include <array>

#include "render/usage_error.h"

namespace zelva::render {

namespace {

// Every long option of both modes but --batch, whose two folders follow it.
struct LongOption {
  std::string_view name;
  bool takesValue;
};

constexpr std::array kLongOptions{
    LongOption{"--limit", true},          LongOption{"--trace", true},
    LongOption{"--format", true},         LongOption{"--every", true},
    LongOption{"--delay", true},          LongOption{"--hold", true},
    LongOption{"--storyboard", true},     LongOption{"--jobs", true},
    LongOption{"--timeout", true},        LongOption{"--glob", true},
    LongOption{"--compare", true},        LongOption{"--pass-at", true},
    LongOption{"--title", true},          LongOption{"--align", false},
    LongOption{"--mark", false},          LongOption{"--check", false},
    LongOption{"--explain", false},       LongOption{"--describe", false},
    LongOption{"--no-background", false}, LongOption{"--follow-links", false},
    LongOption{"--help", false},          LongOption{"--version", false},
};

// The whole name must match, dashes included: "--lim" finds nothing although "--limit" is in the
// table. The result points into the constant table, so it stays valid for the whole run.
const LongOption* Find(std::string_view name) {
  const auto* found = std::find_if(kLongOptions.begin(), kLongOptions.end(),
                                   [&](const LongOption& option) { return option.name == name; });
  return found == kLongOptions.end() ? nullptr : found;
}

}  // namespace

bool TakesValue(std::string_view option) {
  const LongOption* found = Find(option);
  return found != nullptr && found->takesValue;
}

std::vector<std::string> WithValuesApart(const std::vector<std::string>& args) {
  std::vector<std::string> apart;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    const std::size_t equals = arg.find('=');
    const LongOption* option = nullptr;
    if (!optionsEnded && arg.starts_with("--") && equals != std::string::npos) {
      // The name ends at the first "=", and later ones belong to the value: "--title=a=b" becomes
      // "--title" and "a=b".
      option = Find(std::string_view(arg).substr(0, equals));
    }
    optionsEnded = optionsEnded || arg == "--";
    // An unknown name raises no error here; its argument is copied as typed, "=" included.
    if (option == nullptr) {
      apart.push_back(arg);
      continue;
    }
    if (!option->takesValue) throw UsageError(std::string(option->name) + " takes no value");
    apart.emplace_back(option->name);
    apart.push_back(arg.substr(equals + 1));
  }
  return apart;
}

}  // namespace zelva::render
