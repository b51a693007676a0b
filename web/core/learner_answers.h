#pragma once

#include <cstdint>
#include <string>

#include "learner/findings.h"
#include "learner/language.h"
#include "scripts/streamed_commands.h"

namespace zelva::web {

// Every line, in ExplainText and ExplainJson.
constexpr std::uint64_t kEveryLine = UINT64_MAX;

// What --check finds in the script, finished.
learner::FindingList CheckFindings(const scripts::StreamedCommands& script, std::int32_t limit);

// What `zelva-render --check --limit N script.txt` writes on standard
// output, in `language`, read from the script block by block.
std::string CheckText(const scripts::StreamedCommands& script, std::int32_t limit,
                      const learner::Language& language);

// The same as records, a JSON array of {line, column, severity ("warning"
// or "note"), name (a warning's kind, "" for a note), id (the message's
// English text, as the catalogues name it), message (in `language`, without
// the kind)}; line and column are 0 for what names no place.
std::string CheckJson(const scripts::StreamedCommands& script, std::int32_t limit,
                      const learner::Language& language);

// What `zelva-render --explain --limit N script.txt` writes, in `language`;
// it stops after `mostLines` lines, a page's worth of a script too large to
// explain whole.
std::string ExplainText(const scripts::StreamedCommands& script, std::int32_t limit,
                        const learner::Language& language, std::uint64_t mostLines = kEveryLine);

// The same as records, a JSON array of {line, column, text (what follows the
// place), moves (the forward moves done once the command is carried out),
// effect ("line", "move", "turn", "pen-down", "pen-up", "colour" or
// "nothing"), numbers (as the command read or kept them), heading (after
// it), from and to ({x, y}, the turtle before and after)}; a script without
// commands gets one record at line 0 that says so, with only line, column,
// text and moves.
std::string ExplainJson(const scripts::StreamedCommands& script, std::int32_t limit,
                        const learner::Language& language, std::uint64_t mostLines = kEveryLine);

}  // namespace zelva::web
