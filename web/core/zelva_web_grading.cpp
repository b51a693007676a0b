// The class view's calls, linked only into its core, zelva-class.js: a
// script compared with a model answer, and a class graded as
// zelva-render --batch grades it. The learners' core, zelva.js, is the same
// without them (zelva_web.cpp has the calls both share).
#include <emscripten/emscripten.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "call_state.h"
#include "grading/csv_text.h"
#include "learner/language.h"
#include "scripts/rereadable_script.h"
#include "scripts/script_session.h"
#include "web_compare.h"
#include "web_core.h"
#include "web_grade.h"

namespace {

using zelva::web::Answer;
using zelva::web::LanguageOf;
using zelva::web::Script;
using zelva::web::SessionOf;
using zelva::web::The;

struct GradingState {
  std::vector<std::uint8_t> modelInput;  // the model answer a script is compared with
  std::string name;                      // the file name of the script or model graded next
  std::optional<zelva::web::GradingModel> model;
};

GradingState& Grading() {
  static GradingState state;
  return state;
}

zelva::web::GradeAsk GradeAskOf(std::int32_t limit, std::int32_t limitGiven, std::int32_t mark,
                                double passAt, std::int32_t language, std::int32_t align) {
  const zelva::learner::Language& words = LanguageOf(language);
  const auto code = zelva::learner::BuiltInLanguageCodes()[static_cast<std::size_t>(language)];
  return {{limit, limitGiven != 0, mark != 0}, passAt, align != 0, words,
          zelva::grading::LanguageCsvStyle(code)};
}

}  // namespace

extern "C" {

// The model answer's bytes for zelva_compare, kept until the next call.
EMSCRIPTEN_KEEPALIVE std::uint8_t* zelva_model_input(std::uint32_t size) {
  Grading().modelInput.assign(size, 0);
  Grading().modelInput.reserve(1);  // a pointer to write to even for no bytes
  return Grading().modelInput.data();
}

// The script given last against the model given last, both drawn with the
// same limit and mark: the comparison as JSON in the result (its words in
// the language of that index in zelva_languages), the diff picture in rgba.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_compare(std::int32_t limit, std::int32_t limitGiven,
                                                std::int32_t mark, std::int32_t language) {
  return Answer([&] {
    const zelva::scripts::ScriptInMemory modelScript(Grading().modelInput);
    const zelva::scripts::StreamedCommands modelCommands(modelScript);
    zelva::scripts::ScriptSession model(modelCommands, modelCommands.CommandCount(),
                                        {limit, limitGiven != 0, mark != 0});
    zelva::scripts::ScriptSession script = SessionOf(limit, limitGiven, mark);
    The().result = zelva::web::CompareWithModelJson({script, Script(), limit}, model,
                                                    LanguageOf(language), The().rgba);
  });
}

// The file name the next grading call names its script or model by.
EMSCRIPTEN_KEEPALIVE char* zelva_name_input(std::uint32_t size) {
  Grading().name.assign(size, '\0');
  return Grading().name.data();
}

// The model given last, named as zelva_name_input says, drawn for every
// zelva_grade until the next zelva_grade_model; with `present` 0, no model.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_grade_model(std::int32_t present, std::int32_t limit,
                                                    std::int32_t limitGiven, std::int32_t mark) {
  return Answer([&] {
    Grading().model.reset();
    if (present == 0) return;
    Grading().model = zelva::web::ReadGradingModel(Grading().name, Grading().modelInput,
                                                      {limit, limitGiven != 0, mark != 0});
  });
}

// The model given last is a picture of `width` x `height` RGBA bytes.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_grade_model_rgba(std::int32_t width, std::int32_t height) {
  return Answer([&] {
    Grading().model.reset();
    Grading().model = zelva::web::PictureGradingModel(Grading().name, width, height, Grading().modelInput);
  });
}

// The script given last, named as zelva_name_input says, graded as the
// batch grades it against the model of zelva_grade_model: its row as JSON,
// its picture in rgba and its diff picture in bytes (none without a model).
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_grade(std::int32_t limit, std::int32_t limitGiven,
                                              std::int32_t mark, double passAt,
                                              std::int32_t language, std::int32_t align) {
  return Answer([&] {
    const zelva::web::GradingModel* model = Grading().model ? &*Grading().model : nullptr;
    zelva::web::GradePictures pictures;
    The().result = zelva::web::GradeJson(Grading().name, *The().script, model,
                                         GradeAskOf(limit, limitGiven, mark, passAt, language, align), pictures);
    The().rgba = zelva::web::RgbaOf(pictures.drawn);
    The().bytes = zelva::web::RgbaOf(pictures.diff);
  });
}

// The row of the script named last, stopped after `seconds`.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_grade_stopped(double seconds, double timeout,
                                                      std::int32_t withModel, std::int32_t language,
                                                      std::int32_t align) {
  return Answer([&] {
    The().result = zelva::web::StoppedGradeJson(Grading().name, seconds, timeout, withModel != 0,
                                                GradeAskOf(0, 0, 0, 0.0, language, align));
  });
}

// summary.csv's byte-order mark and header line.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_grade_head(std::int32_t withModel, std::int32_t language,
                                                   std::int32_t align) {
  return Answer([&] {
    The().result = zelva::web::GradeHead(withModel != 0, GradeAskOf(0, 0, 0, 0.0, language, align));
  });
}


}  // extern "C"
