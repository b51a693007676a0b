#include "web_compare.h"

#include "comparison/script_comparison.h"

namespace zelva::web {

namespace {

// A drawing call is ASCII letters, digits, blanks and signs: nothing to escape.
std::string Quoted(const std::string& call) {
  return "\"" + call + "\"";
}

std::string Field(const char* name, std::int64_t value) {
  return std::string("\"") + name + "\":" + std::to_string(value);
}

std::vector<std::uint8_t> RgbaOf(const Image& image) {
  std::vector<std::uint8_t> rgba(image.pixels.size() * 4);
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    const std::uint32_t word = image.pixels[i];  // 0xFFRRGGBB
    rgba[4 * i] = static_cast<std::uint8_t>(word >> 16);
    rgba[4 * i + 1] = static_cast<std::uint8_t>(word >> 8);
    rgba[4 * i + 2] = static_cast<std::uint8_t>(word);
    rgba[4 * i + 3] = static_cast<std::uint8_t>(word >> 24);
  }
  return rgba;
}

}  // namespace

std::string CompareWithModelJson(ScriptSession& script, ScriptSession& model,
                                 std::vector<std::uint8_t>& diffRgba) {
  const comparison::ModelDrawing modelDrawing = comparison::DrawModel(model);
  const comparison::ScriptComparison found = comparison::CompareWithModel(script, modelDrawing);
  diffRgba = RgbaOf(found.diff);
  const comparison::PictureComparison& ink = found.picture;
  std::string json = "{" + Field("differingPixels", ink.differingPixels) + "," +
                     Field("modelInk", ink.modelInk) + "," +
                     Field("modelInkMatched", ink.modelInkMatched) + "," +
                     Field("scriptInk", ink.pictureInk) + "," +
                     Field("scriptInkMatched", ink.pictureInkMatched) + ",\"firstDifference\":";
  if (const auto& difference = found.firstDifference) {
    json += "{" + Field("call", difference->call) + "," + Field("move", difference->move) +
            ",\"model\":" + Quoted(difference->model) + ",\"script\":" + Quoted(difference->script) +
            "}";
  } else {
    json += "null";
  }
  return json + "}";
}

}  // namespace zelva::web
