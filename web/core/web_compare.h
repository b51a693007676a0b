#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "scripts/script_session.h"

namespace zelva::web {

// How the script's drawing stands against the model script's, as the
// batch's --compare finds it: a JSON object of the counts of ink
// ({"differingPixels", "modelInk", "modelInkMatched", "scriptInk",
// "scriptInkMatched"}) and the first drawing call where the two part
// ("firstDifference": {"call", "move", "model", "script"}, or null). The
// diff picture goes to `diffRgba`, 700 x 700 RGBA.
std::string CompareWithModelJson(ScriptSession& script, ScriptSession& model,
                                 std::vector<std::uint8_t>& diffRgba);

}  // namespace zelva::web
