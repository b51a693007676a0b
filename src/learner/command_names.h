#pragma once

#include <string_view>

namespace zelva::learner {

// Whether the replay carries out a token that begins with this byte.
bool IsCommandLetter(char first);

// What the replay makes of a token that begins with this byte, as a marked
// sentence for messages: "So it is f: a move forward."
const char* MeaningOf(char first);

// A name that learners bring from other turtle languages (or from Czech),
// with what it means there and how zelva writes it.
struct KnownName {
  std::string_view name;
  char meaning;  // the zelva command with that effect, 0 for none
  const char* spelling;  // a marked message
};

// The entry for a whole name, ignoring case; nullptr when it is not known.
const KnownName* FindKnownName(std::string_view name);

// A word of a language with loops, procedures or variables ("repeat", "to").
bool IsOtherLanguageWord(std::string_view word);

}  // namespace zelva::learner
