/*
 * Replays the session into a recorder and writes the sentences made from its facts as JSON, each
 * string passing through AppendJsonString.
 */
#include "description_text.h"

#include "description/description_words.h"
#include "description/drawing_recorder.h"
#include "json_text.h"

namespace zelva::web {

std::string DescribeJson(const scripts::ScriptSession& session, const learner::Language& language) {
  description::DrawingRecorder recorder;
  session.ReplayAsAsked(recorder);
  std::string json = "{\"sentences\":[";
  bool first = true;
  for (const std::string& sentence : description::DescribeDrawing(recorder.Facts(), language)) {
    // The comma goes before each sentence but the first, so no sentences give an empty list.
    if (!first) json += ',';
    first = false;
    AppendJsonString(json, sentence);
  }
  json += "],\"move\":";
  AppendJsonString(json, description::LastMoveSentence(recorder.Facts(), language));
  return json + "}";
}

}  // namespace zelva::web
