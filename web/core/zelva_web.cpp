// The functions the JavaScript interface (web/zelva-api/zelva-api.js) calls.
// The script goes in through the buffer zelva_input gives, or, in the page's
// worker, is the file zelva_use_page_file names; a call answers
// with a status (0 done, 1 failed) and leaves its text, or the one-line
// reason it failed, in the result; pictures are 700 x 700 RGBA bytes.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "canvas/picture_size.h"
#include "common/file_error.h"
#include "exports/export_formats.h"
#include "description_text.h"
#include "learner/language.h"
#include "learner_answers.h"
#include "page_file.h"
#include "web_compare.h"
#include "web_core.h"
#include "web_grade.h"

namespace {

struct State {
  std::vector<std::uint8_t> input;
  std::vector<std::uint8_t> modelInput;  // the model answer a script is compared with
  std::string name;                      // the file name of the script or model graded next
  std::optional<zelva::web::GradingModel> gradingModel;
  std::unique_ptr<zelva::scripts::RereadableScript> script;
  // Counted once for a script that is read many times.
  std::optional<zelva::scripts::StreamedCommands> streamed;
  std::string result;
  std::vector<std::uint8_t> rgba;
  std::vector<std::uint8_t> bytes;  // a file the page saves
  std::vector<std::int32_t> moves;
  std::map<std::int32_t, std::unique_ptr<zelva::web::Drawing>> drawings;
  std::int32_t lastDrawing = 0;
};

State& The() {
  static State state;
  return state;
}

const zelva::scripts::StreamedCommands& Script() {
  State& state = The();
  if (!state.streamed) state.streamed.emplace(*state.script);
  return *state.streamed;
}

void UseScript(std::unique_ptr<zelva::scripts::RereadableScript> script) {
  The().streamed.reset();
  The().script = std::move(script);
}

// The script given last, drawn as asked.
zelva::scripts::ScriptSession SessionOf(std::int32_t limit, std::int32_t limitGiven,
                                        std::int32_t mark) {
  const zelva::scripts::StreamedCommands& commands = Script();
  return {commands, commands.CommandCount(), {limit, limitGiven != 0, mark != 0}};
}

// Runs one call on the script given last; its failure becomes the result.
template <typename Work>
std::int32_t Answer(Work work) {
  try {
    work();
    return 0;
  } catch (const std::exception& failure) {
    The().result = zelva::common::DetailedMessage(failure);
    return 1;
  }
}

zelva::web::Drawing* DrawingOf(std::int32_t id) {
  const auto found = The().drawings.find(id);
  return found == The().drawings.end() ? nullptr : found->second.get();
}

// A GIF's timing from the page: below 0 is not given.
std::optional<std::int32_t> GivenOrNot(std::int32_t value) {
  return value < 0 ? std::nullopt : std::optional<std::int32_t>(value);
}

// At most `mostLines` lines when it is more than 0.
std::uint64_t LinesOf(std::int32_t mostLines) {
  return mostLines > 0 ? static_cast<std::uint64_t>(mostLines) : zelva::web::kEveryLine;
}

const zelva::learner::Language& LanguageOf(std::int32_t index) {
  const auto codes = zelva::learner::BuiltInLanguageCodes();
  if (index < 0 || static_cast<std::size_t>(index) >= codes.size()) {
    throw zelva::common::Exception("no such language: " + std::to_string(index));
  }
  return *zelva::learner::BuiltInLanguage(codes[static_cast<std::size_t>(index)]);
}

zelva::web::GradeAsk GradeAskOf(std::int32_t limit, std::int32_t limitGiven, std::int32_t mark,
                                double passAt, std::int32_t language, std::int32_t align) {
  const zelva::learner::Language& words = LanguageOf(language);
  const auto code = zelva::learner::BuiltInLanguageCodes()[static_cast<std::size_t>(language)];
  return {{limit, limitGiven != 0, mark != 0}, passAt, align != 0, words,
          zelva::grading::LanguageCsvStyle(code)};
}

}  // namespace

// Module.pageFrame(rgba, moves) shows the picture so far and answers the
// forward moves to draw before it is shown again.
EM_JS(std::int32_t, zelva_page_frame, (const std::uint8_t* rgba, std::int32_t moves), {
  return Module.pageFrame(rgba, moves);
});

extern "C" {

EMSCRIPTEN_KEEPALIVE std::uint8_t* zelva_input(std::uint32_t size) {
  The().input.assign(size, 0);
  The().input.reserve(1);  // a pointer to write to even for no bytes
  UseScript(std::make_unique<zelva::scripts::ScriptInMemory>(The().input));
  return The().input.data();
}

// The model answer's bytes for zelva_compare, kept until the next call.
EMSCRIPTEN_KEEPALIVE std::uint8_t* zelva_model_input(std::uint32_t size) {
  The().modelInput.assign(size, 0);
  The().modelInput.reserve(1);  // a pointer to write to even for no bytes
  return The().modelInput.data();
}

// The script is Module.pageFile from now on, until the next zelva_input.
EMSCRIPTEN_KEEPALIVE void zelva_use_page_file() {
  The().input = {};
  UseScript(std::make_unique<zelva::web::PageFile>());
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_picture_width() {
  return zelva::canvas::kPictureSize.width;
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_picture_height() {
  return zelva::canvas::kPictureSize.height;
}

// The forward moves a replay stops after unless asked otherwise.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_default_limit() {
  return zelva::scripts::kDefaultMoveLimit;
}

EMSCRIPTEN_KEEPALIVE const char* zelva_result() {
  return The().result.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t zelva_result_size() {
  return static_cast<std::uint32_t>(The().result.size());
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* zelva_rgba() {
  return The().rgba.data();
}

EMSCRIPTEN_KEEPALIVE const std::int32_t* zelva_moves() {
  return The().moves.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t zelva_moves_count() {
  return static_cast<std::uint32_t>(The().moves.size());
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_render(std::int32_t limit, std::int32_t limitGiven,
                                               std::int32_t mark) {
  return Answer([&] { The().rgba = zelva::web::RenderRgba(SessionOf(limit, limitGiven, mark)); });
}

// The picture as zelva_render draws it, shown as it grows: first after
// `frameMoves` forward moves, then after as many more as the page answers;
// answers the moves drawn in the result's place of a number, moves[0].
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_render_growing(std::int32_t limit, std::int32_t limitGiven,
                                                       std::int32_t mark, std::int32_t frameMoves) {
  return Answer([&] {
    std::int32_t nextFrame = frameMoves;
    std::int32_t movesDone = 0;
    const auto afterMove = [&](std::int32_t moves, const zelva::surface::DrawingSurface& surface) {
      movesDone = moves;
      if (moves < nextFrame) return;
      The().rgba = zelva::web::RgbaOf(surface);
      nextFrame = moves + std::max(1, zelva_page_frame(The().rgba.data(), moves));
    };
    The().rgba = zelva::web::RenderRgba(SessionOf(limit, limitGiven, mark), afterMove);
    The().moves.assign(1, movesDone);
  });
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_trace(std::int32_t limit, std::int32_t limitGiven,
                                              std::int32_t mark) {
  return Answer([&] { The().result = zelva::web::Trace(SessionOf(limit, limitGiven, mark)); });
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* zelva_bytes() {
  return The().bytes.data();
}

EMSCRIPTEN_KEEPALIVE std::uint32_t zelva_bytes_size() {
  return static_cast<std::uint32_t>(The().bytes.size());
}

// The files the core writes whole, one a line: "NAME MEDIA-TYPE SUFFIX";
// zelva_export takes a line's index.
EMSCRIPTEN_KEEPALIVE const char* zelva_export_formats() {
  static const std::string formats = [] {
    std::string lines;
    for (const zelva::exports::CoreExport* format : zelva::exports::kCoreExports) {
      lines += std::string(format->name) + " " + std::string(format->mediaType) + " " +
               std::string(format->suffixes.front()) + "\n";
    }
    return lines;
  }();
  return formats.c_str();
}

// The file zelva-render writes in that format, as the result: the same
// bytes, the export's table being the command line's too.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_export(std::int32_t format, std::int32_t limit,
                                               std::int32_t limitGiven, std::int32_t mark,
                                               std::int32_t background) {
  return Answer([&] {
    const auto& formats = zelva::exports::kCoreExports;
    if (format < 0 || static_cast<std::size_t>(format) >= formats.size()) {
      throw zelva::common::Exception("no such export: " + std::to_string(format));
    }
    The().result = formats[static_cast<std::size_t>(format)]->write(SessionOf(limit, limitGiven, mark),
                                                                   {background != 0});
  });
}

// The GIF zelva-render writes, as the bytes; moves[0] is 1 when its colours
// are exact, 0 when more than 256 were mapped to the fixed palette. A
// timing below 0 is not given.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_gif(std::int32_t limit, std::int32_t limitGiven,
                                            std::int32_t mark, std::int32_t every,
                                            std::int32_t delay, std::int32_t hold) {
  return Answer([&] {
    zelva::web::Gif gif = zelva::web::GifOf(SessionOf(limit, limitGiven, mark),
                                            {GivenOrNot(every), GivenOrNot(delay), GivenOrNot(hold)});
    The().bytes = std::move(gif.bytes);
    The().moves.assign(1, gif.exactColours ? 1 : 0);
  });
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_describe(std::int32_t limit, std::int32_t limitGiven,
                                                 std::int32_t mark, std::int32_t language) {
  return Answer([&] {
    The().result = zelva::web::DescribeJson(SessionOf(limit, limitGiven, mark), LanguageOf(language));
  });
}

// The script given last against the model given last, both drawn with the
// same limit and mark: the comparison as JSON in the result (its words in
// the language of that index in zelva_languages), the diff picture in rgba.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_compare(std::int32_t limit, std::int32_t limitGiven,
                                                std::int32_t mark, std::int32_t language) {
  return Answer([&] {
    const zelva::scripts::ScriptInMemory modelScript(The().modelInput);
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
  The().name.assign(size, '\0');
  return The().name.data();
}

// The model given last, named as zelva_name_input says, drawn for every
// zelva_grade until the next zelva_grade_model; with `present` 0, no model.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_grade_model(std::int32_t present, std::int32_t limit,
                                                    std::int32_t limitGiven, std::int32_t mark) {
  return Answer([&] {
    The().gradingModel.reset();
    if (present == 0) return;
    The().gradingModel = zelva::web::ReadGradingModel(The().name, The().modelInput,
                                                      {limit, limitGiven != 0, mark != 0});
  });
}

// The model given last is a picture of `width` x `height` RGBA bytes.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_grade_model_rgba(std::int32_t width, std::int32_t height) {
  return Answer([&] {
    The().gradingModel.reset();
    The().gradingModel = zelva::web::PictureGradingModel(The().name, width, height, The().modelInput);
  });
}

// The script given last, named as zelva_name_input says, graded as the
// batch grades it against the model of zelva_grade_model: its row as JSON,
// its picture in rgba and its diff picture in bytes (none without a model).
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_grade(std::int32_t limit, std::int32_t limitGiven,
                                              std::int32_t mark, double passAt,
                                              std::int32_t language, std::int32_t align) {
  return Answer([&] {
    const zelva::web::GradingModel* model = The().gradingModel ? &*The().gradingModel : nullptr;
    zelva::web::GradePictures pictures;
    The().result = zelva::web::GradeJson(The().name, *The().script, model,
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
    The().result = zelva::web::StoppedGradeJson(The().name, seconds, timeout, withModel != 0,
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

EMSCRIPTEN_KEEPALIVE const char* zelva_languages() {
  static const std::string codes = [] {
    std::string all;
    for (const std::string_view code : zelva::learner::BuiltInLanguageCodes()) {
      all += all.empty() ? "" : " ";
      all += code;
    }
    return all;
  }();
  return codes.c_str();
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_check(std::int32_t limit, std::int32_t language) {
  return Answer([&] { The().result = zelva::web::CheckText(Script(), limit, LanguageOf(language)); });
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_check_records(std::int32_t limit, std::int32_t language) {
  return Answer([&] { The().result = zelva::web::CheckJson(Script(), limit, LanguageOf(language)); });
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_explain(std::int32_t limit, std::int32_t mostLines,
                                                std::int32_t language) {
  return Answer([&] {
    The().result = zelva::web::ExplainText(Script(), limit, LanguageOf(language), LinesOf(mostLines));
  });
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_explain_records(std::int32_t limit, std::int32_t mostLines,
                                                        std::int32_t language) {
  return Answer([&] {
    The().result = zelva::web::ExplainJson(Script(), limit, LanguageOf(language), LinesOf(mostLines));
  });
}

// Answers the new drawing's id in the result's place of a number: moves[0].
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_drawing_start(std::int32_t limit, std::int32_t limitGiven,
                                                      std::int32_t mark) {
  return Answer([&] {
    auto drawing = std::make_unique<zelva::web::Drawing>(SessionOf(limit, limitGiven, mark));
    const std::int32_t id = ++The().lastDrawing;
    The().drawings.emplace(id, std::move(drawing));
    The().moves.assign(1, id);
  });
}

// Draws up to `moves` more forward moves; answers the moves drawn so far,
// or -1 for a drawing that is no more.
EMSCRIPTEN_KEEPALIVE std::int32_t zelva_drawing_advance(std::int32_t id, std::int32_t moves) {
  zelva::web::Drawing* drawing = DrawingOf(id);
  if (drawing == nullptr) return -1;
  drawing->Advance(moves);
  return drawing->MovesDone();
}

EMSCRIPTEN_KEEPALIVE std::int32_t zelva_drawing_done(std::int32_t id) {
  const zelva::web::Drawing* drawing = DrawingOf(id);
  return drawing == nullptr || drawing->Done() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const std::uint8_t* zelva_drawing_rgba(std::int32_t id) {
  const zelva::web::Drawing* drawing = DrawingOf(id);
  if (drawing == nullptr) return nullptr;
  The().rgba = drawing->Rgba();
  return The().rgba.data();
}

EMSCRIPTEN_KEEPALIVE void zelva_drawing_dispose(std::int32_t id) {
  The().drawings.erase(id);
}

}  // extern "C"
