// The functions the JavaScript interface (web/zelva-api/zelva-api.js) calls.
// The script goes in through the buffer zelva_input gives, or, in the page's
// worker, is the file zelva_use_page_file names; a call answers
// with a status (0 done, 1 failed) and leaves its text, or the one-line
// reason it failed, in the result; pictures are 700 x 700 RGBA bytes.
// These are the calls of both cores, the learners' zelva.js and the class
// view's zelva-class.js; only the class view's has those of
// zelva_web_grading.cpp besides, as the learners' page never grades.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "call_state.h"
#include "canvas/picture_size.h"
#include "exports/export_formats.h"
#include "description_text.h"
#include "learner/language.h"
#include "learner_answers.h"
#include "page_file.h"
#include "web_core.h"

namespace {

using zelva::web::Answer;
using zelva::web::LanguageOf;
using zelva::web::Script;
using zelva::web::SessionOf;
using zelva::web::The;

// The drawings the page advances a few moves at a time, by id.
std::map<std::int32_t, std::unique_ptr<zelva::web::Drawing>>& Drawings() {
  static std::map<std::int32_t, std::unique_ptr<zelva::web::Drawing>> drawings;
  return drawings;
}

zelva::web::Drawing* DrawingOf(std::int32_t id) {
  const auto found = Drawings().find(id);
  return found == Drawings().end() ? nullptr : found->second.get();
}

// A GIF's timing from the page: below 0 is not given.
std::optional<std::int32_t> GivenOrNot(std::int32_t value) {
  return value < 0 ? std::nullopt : std::optional<std::int32_t>(value);
}

// At most `mostLines` lines when it is more than 0.
std::uint64_t LinesOf(std::int32_t mostLines) {
  return mostLines > 0 ? static_cast<std::uint64_t>(mostLines) : zelva::web::kEveryLine;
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
  zelva::web::UseScript(std::make_unique<zelva::scripts::ScriptInMemory>(The().input));
  return The().input.data();
}

// The script is Module.pageFile from now on, until the next zelva_input.
EMSCRIPTEN_KEEPALIVE void zelva_use_page_file() {
  The().input = {};
  zelva::web::UseScript(std::make_unique<zelva::web::PageFile>());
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
    static std::int32_t lastDrawing = 0;
    const std::int32_t id = ++lastDrawing;
    Drawings().emplace(id, std::move(drawing));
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
  Drawings().erase(id);
}

}  // extern "C"
