#include "description_text.h"

#include "description/description_words.h"
#include "description/drawing_recorder.h"

namespace zelva::web {

std::string DescribeText(const ScriptSession& session) {
  description::DrawingRecorder recorder;
  session.ReplayAsAsked(recorder);
  std::string text;
  for (const std::string& sentence : description::DescribeDrawing(recorder.Facts(), description::EnglishWords())) {
    text += sentence;
    text += '\n';
  }
  return text;
}

}  // namespace zelva::web
