#pragma once

#include <string>

#include "learner/language.h"
#include "scripts/script_session.h"

namespace zelva::web {

// What `zelva-render --describe --limit N [--mark] script.txt` says of the
// picture the session's limit and mark draw, in `language`: a JSON object
// of {sentences (one string each, as the lines --describe prints), move
// (the sentence that tells the last move, "" when none was made)}.
std::string DescribeJson(const scripts::ScriptSession& session, const learner::Language& language);

}  // namespace zelva::web
