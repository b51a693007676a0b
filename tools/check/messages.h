#pragma once

#include <cstdint>
#include <string>

#include "learner/findings.h"  // Marked
#include "learner/language.h"
#include "learner/wording.h"   // Format

namespace zelva::check {

using learner::Format;
using learner::Marked;

// Picks the language from the locale (LANGUAGE, LC_ALL, LC_MESSAGES, LANG)
// and finds the message catalogues beside the installed program.
void InitMessages();

// The user's language as InitMessages chose it, served by gettext from the
// compiled catalogues; English before.
const learner::Language& UserLanguage();

// The message in the user's language; English when no catalogue has it.
__attribute__((format_arg(1))) const char* Tr(const char* message);
__attribute__((format_arg(1))) const char* TrPlural(const char* one, const char* many,
                                                    std::uint64_t count);

}  // namespace zelva::check
