#pragma once

#include <optional>
#include <string>
#include <vector>

#include "comparison/picture_comparison.h"
#include "comparison/trace_matcher.h"
#include "image/image.h"
#include "scripts/script_session.h"

namespace zelva::comparison {

// A model answer drawn from a script: its picture and its drawing calls.
struct ModelDrawing {
  image::Image picture;
  std::vector<std::string> calls;
};

// Draws the model as its session asks, in one replay.
ModelDrawing DrawModel(scripts::ScriptSession& model);

// How a script's drawing stands against the model's: the shares of ink, the
// diff picture, and the first drawing call where the two part.
struct ScriptComparison {
  image::Image drawn;  // the script's own picture
  PictureComparison picture;
  image::Image diff;
  std::optional<TraceDifference> firstDifference;
};

// Draws the script as its session asks, in one replay, and compares it.
ScriptComparison CompareWithModel(scripts::ScriptSession& script, const ModelDrawing& model);

}  // namespace zelva::comparison
