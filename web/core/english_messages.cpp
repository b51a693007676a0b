// The page shows the learners' messages in English, as written in the
// code: no catalogue, no locale, nothing of the C library's message lookup
// (which fails inside the module when the browser's language is passed on).
#include "check/messages.h"

namespace zelva::check {

void InitMessages() {}

const char* Tr(const char* message) {
  return message;
}

// English has one plural form; the lookup without a catalogue picks the same.
const char* TrPlural(const char* one, const char* many, std::uint64_t count) {
  return count == 1 ? one : many;
}

}  // namespace zelva::check
