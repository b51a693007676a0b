#include "description_text.h"

#include "description/description_words.h"
#include "description/drawing_recorder.h"
#include "json_text.h"

namespace zelva::web {
namespace {

// The description's words from the core's wording layer, in the language
// the page asks for.
class LanguageWords final : public description::WordCatalogue {
 public:
  explicit LanguageWords(const learner::Language& language) : language_(language) {}
  const char* Tr(const char* english) const override { return language_.Message(english); }
  const char* TrPlural(const char* one, const char* many, std::uint64_t count) const override {
    return language_.Plural(one, many, count);
  }

 private:
  const learner::Language& language_;
};

}  // namespace

std::string DescribeJson(const ScriptSession& session, const learner::Language& language) {
  description::DrawingRecorder recorder;
  session.ReplayAsAsked(recorder);
  const LanguageWords words(language);
  std::string json = "{\"sentences\":[";
  bool first = true;
  for (const std::string& sentence : description::DescribeDrawing(recorder.Facts(), words)) {
    if (!first) json += ',';
    first = false;
    AppendJsonString(json, sentence);
  }
  json += "],\"move\":";
  AppendJsonString(json, description::LastMoveSentence(recorder.Facts(), words));
  return json + "}";
}

}  // namespace zelva::web
