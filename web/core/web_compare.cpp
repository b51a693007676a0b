/*
 * Compares a script's drawing with a model script's and writes the outcome as one JSON object,
 * with the diff picture handed back beside it as RGBA bytes. The model is drawn first, then the
 * script's session is compared with that drawing. Only when the two part is the script read again,
 * by the learners' reader, to turn the number of the differing move into a line.
 */
#include "web_compare.h"

#include <optional>

#include "common/exception.h"
#include "comparison/difference_words.h"
#include "comparison/move_finder.h"
#include "comparison/script_comparison.h"
#include "json_text.h"
#include "learner/script_reading.h"

namespace zelva::web {

namespace {

// The comma comes first, so the object must already hold a member: CompareWithModelJson and
// AppendDifference each write their first one by hand.
void AppendField(std::string& json, const char* name, std::int64_t value) {
  json += std::string(",\"") + name + "\":" + std::to_string(value);
}

void AppendTextField(std::string& json, const char* name, const std::string& text) {
  json += std::string(",\"") + name + "\":";
  AppendJsonString(json, text);
}

void AppendDifference(std::string& json, const ComparedScript& script,
                      const comparison::TraceDifference& difference,
                      const learner::Language& language) {
  // Looked up once and used twice, as the JSON number and inside the worded text, so that the two
  // agree.
  const std::optional<std::uint64_t> line = LineOfMove(script, difference.move);
  json += ",\"firstDifference\":{\"call\":" + std::to_string(difference.call);
  AppendField(json, "move", difference.move);
  AppendTextField(json, "model", difference.model);
  AppendTextField(json, "script", difference.script);
  json += ",\"line\":" + (line ? std::to_string(*line) : std::string("null"));
  AppendTextField(json, "text", comparison::DifferenceText(difference, line, language));
  json += "}";
}

}  // namespace

std::vector<std::uint8_t> RgbaOf(const image::Image& image) {
  std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t word = image.pixels[i];  // 0xFFRRGGBB
    // The cast keeps the low byte: 0xFF112233 >> 16 is 0xFF11, stored as 0x11, so red comes first.
    rgba[4 * i] = static_cast<std::uint8_t>(word >> 16);
    rgba[4 * i + 1] = static_cast<std::uint8_t>(word >> 8);
    rgba[4 * i + 2] = static_cast<std::uint8_t>(word);
    rgba[4 * i + 3] = static_cast<std::uint8_t>(word >> 24);
  }
  return rgba;
}

// A script the reader refuses with a common::Exception and one where the move is not found give
// the same answer, none, which AppendDifference writes as null.
std::optional<std::uint64_t> LineOfMove(const ComparedScript& script, std::int64_t move) {
  comparison::MoveFinder finder(move);
  try {
    learner::ReadScript(script.commands, script.limit, finder);
  } catch (const common::Exception&) {
    return std::nullopt;
  }
  if (!finder.Found()) return std::nullopt;
  return finder.Found()->line;
}

std::string CompareWithModelJson(const ComparedScript& script, scripts::ScriptSession& model,
                                 const learner::Language& language,
                                 std::vector<std::uint8_t>& diffRgba) {
  const comparison::ModelDrawing modelDrawing = comparison::DrawModel(model);
  const comparison::ScriptComparison found =
      comparison::CompareWithModel(script.session, modelDrawing);
  diffRgba = RgbaOf(found.diff);
  const comparison::PictureComparison& ink = found.picture;
  std::string json = "{\"differingPixels\":" + std::to_string(ink.differingPixels);
  AppendField(json, "modelInk", ink.modelInk);
  AppendField(json, "modelInkMatched", ink.modelInkMatched);
  AppendField(json, "scriptInk", ink.pictureInk);
  AppendField(json, "scriptInkMatched", ink.pictureInkMatched);
  if (found.firstDifference) {
    AppendDifference(json, script, *found.firstDifference, language);
  } else {
    json += ",\"firstDifference\":null";
  }
  return json + "}";
}

}  // namespace zelva::web
