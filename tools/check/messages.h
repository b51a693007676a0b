#pragma once

#include <cstdint>
#include <string>

#include "learner/findings.h"  // Marked

namespace zelva::check {

// Picks the language from the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
// and finds the message catalogues beside the installed program.
void InitMessages();

// The message in the user's language; English when no catalogue has it.
__attribute__((format_arg(1))) const char* Tr(const char* message);
__attribute__((format_arg(1))) const char* TrPlural(const char* one, const char* many,
                                                    std::uint64_t count);

// printf into a string, so that translated formats can reorder their
// arguments ("%2$s").
__attribute__((format(printf, 1, 2))) std::string Format(const char* format, ...);

}  // namespace zelva::check
