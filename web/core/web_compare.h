#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "image/image.h"
#include "learner/language.h"
#include "scripts/script_session.h"
#include "scripts/streamed_commands.h"

namespace zelva::web {

// The script and the limit it was drawn with, for the learners' reader to
// find the line where it parts from the model.
struct ComparedScript {
  scripts::ScriptSession& session;
  const scripts::StreamedCommands& commands;
  std::int32_t limit;
};

// A picture as the page's canvas takes it: RGBA bytes, row by row.
std::vector<std::uint8_t> RgbaOf(const image::Image& image);

// The line where the script's forward move `move` begins, as the batch
// finds it; none when it cannot be told.
std::optional<std::uint64_t> LineOfMove(const ComparedScript& script, std::int64_t move);

// How the script's drawing stands against the model script's, as the
// batch's --compare finds it: a JSON object of the counts of ink
// ({"differingPixels", "modelInk", "modelInkMatched", "scriptInk",
// "scriptInkMatched"}) and the first drawing call where the two part
// ("firstDifference": {"call", "move", "model", "script", "line", "text"},
// or null; "line" null when unknown, "text" in `language`). The diff picture
// goes to `diffRgba`, 700 x 700 RGBA.
std::string CompareWithModelJson(const ComparedScript& script, scripts::ScriptSession& model,
                                 const learner::Language& language,
                                 std::vector<std::uint8_t>& diffRgba);

}  // namespace zelva::web
