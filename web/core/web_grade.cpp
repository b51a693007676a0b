/*
 * Grades one script, against a model when there is one, and writes the outcome as a JSON row. The
 * model is made beforehand, by drawing a script, which also gives its calls, or from a picture,
 * which gives pixels only. GradeJson has Grade fill a GradedScript and the pictures in turn: draw
 * and compare, check, then judge. A standard exception thrown on that path becomes a row with a
 * message. Graded and stopped scripts both leave through JsonOf, so their rows have one shape.
 */
#include "web_grade.h"

#include <chrono>
#include <exception>
#include <new>
#include <optional>

#include "common/file_error.h"
#include "image/bmp_codec.h"
#include "scripts/rereadable_script.h"
#include "comparison/ink_alignment.h"
#include "comparison/script_comparison.h"
#include "json_text.h"
#include "learner/wording.h"
#include "learner_answers.h"
#include "surface/drawing_surface.h"
#include "surface/surface_canvas.h"
#include "web_compare.h"

namespace zelva::web {

namespace {

using Clock = std::chrono::steady_clock;

// withModel says whether the class has a model, not whether this script was compared: a script
// that failed before its comparison is still written with the options the others get. GradeHead
// takes the same options, and the two must agree for the columns to match.
std::string JsonOf(const grading::GradedScript& graded, bool withModel, const GradeAsk& ask) {
  std::string json = "{\"cells\":[";
  const std::vector<std::string> cells =
      grading::SummaryCells(graded, {withModel, ask.align}, ask.style, ask.language);
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) json += ",";
    AppendJsonString(json, cells[i]);
  }
  json += "],\"line\":";
  AppendJsonString(json, grading::SummaryCsvLine(graded, {withModel, ask.align}, ask.style, ask.language));
  json += std::string(",\"passed\":") + (graded.passed ? "true" : "false") + ",\"differenceLine\":";
  json += graded.differenceLine ? std::to_string(*graded.differenceLine) : "null";
  json += ",\"status\":";
  AppendJsonString(json, grading::StatusName(graded.status));
  return json + "}";
}

image::Image Draw(scripts::ScriptSession& session, grading::GradedScript& graded) {
  surface::DrawingSurface surface;
  surface.ClearSurface();
  surface::SurfaceCanvas canvas(surface);
  graded.forwardMoves = session.ReplayAsAsked(canvas);
  return surface.Picture();
}

// With --align the picture is compared where it lays most of its ink on the model's.
void ComparePicture(const image::Image& model, bool align, grading::GradedScript& graded,
                    GradePictures& pictures) {
  if (!align) {
    graded.comparison = comparison::ComparePictures(pictures.drawn, model, pictures.diff);
    return;
  }
  // The offset is kept in graded as well as used here, so the row can tell how far the picture was
  // moved. The diff shows the moved picture, while pictures.drawn is not replaced by it.
  graded.alignment = comparison::BestInkOffset(pictures.drawn, model);
  graded.comparison = comparison::ComparePictures(comparison::Shifted(pictures.drawn, *graded.alignment),
                                                  model, pictures.diff);
}

void Compare(const ComparedScript& script, const GradingModel& model, bool align,
             grading::GradedScript& graded, GradePictures& pictures) {
  // A picture model has no calls to compare, so only pixels are: firstDifference stays empty, and
  // with it the row's differenceLine is null.
  if (!model.traced) {
    pictures.drawn = Draw(script.session, graded);
    ComparePicture(model.drawing.picture, align, graded, pictures);
    return;
  }
  comparison::ScriptComparison found = comparison::CompareWithModel(script.session, model.drawing);
  pictures.drawn = std::move(found.drawn);
  pictures.diff = std::move(found.diff);
  graded.forwardMoves = script.session.MovesDone();
  graded.comparison = found.picture;
  graded.firstDifference = found.firstDifference;
  // Runs last because it needs pictures.drawn, and it replaces the unaligned comparison and diff
  // set above. firstDifference still comes from the calls, which are compared without any offset.
  if (align) ComparePicture(model.drawing.picture, align, graded, pictures);
}

void Check(const scripts::StreamedCommands& script, const GradeAsk& ask,
           grading::GradedScript& graded) {
  const learner::FindingList findings = CheckFindings(script, ask.draw.limit);
  // Set before the early return, so a checked script without findings has a count, unlike one
  // whose check threw.
  graded.checkWarnings = findings.Total();
  if (findings.Kept().empty()) return;
  const learner::Finding& first = findings.Kept().front();
  graded.firstWarning = grading::FirstWarning{first.warning.at.line, first.warning.at.column,
                                              learner::Worded(first.warning, ask.language)};
}

void Grade(const scripts::RereadableScript& bytes, const GradingModel* model, const GradeAsk& ask,
           grading::GradedScript& graded, GradePictures& pictures) {
  const scripts::StreamedCommands script(bytes);
  scripts::ScriptSession session(script, script.CommandCount(), ask.draw);
  graded.commands = script.CommandCount();
  const ComparedScript compared{session, script, ask.draw.limit};
  if (model != nullptr) {
    Compare(compared, *model, ask.align, graded, pictures);
  } else {
    pictures.drawn = Draw(session, graded);
  }
  try {
    Check(script, ask, graded);
  } catch (const common::Exception&) {
    // Drawn all the same: the check's columns stay empty, as in the batch.
  }
  graded.status = grading::GradeStatus::kRendered;
  // Without a model there is no comparison, and a script that was drawn passes.
  graded.passed = !graded.comparison || graded.comparison->PassesAt(ask.passAtPercent);
  // Finding the line means reading the script once more, so it is done only for a script that
  // failed. One that passes gets no line even if its calls part from the model's, as can happen
  // when the pass mark is below 100 percent.
  if (!graded.passed && graded.firstDifference) {
    graded.differenceLine = LineOfMove(compared, graded.firstDifference->move);
  }
}

// A model of any other size cannot be compared: refused from its header,
// before a huge picture is decoded.
void CheckModelSize(const std::string& name, int width, int height) {
  if (width == surface::DrawingSurface::kWidth && height == surface::DrawingSurface::kHeight)
    return;
  throw common::Exception("Cannot compare with " + name + ": the picture is " +
                          std::to_string(width) + " x " + std::to_string(height) + ", not " +
                          std::to_string(surface::DrawingSurface::kWidth) + " x " +
                          std::to_string(surface::DrawingSurface::kHeight));
}

// A BMP by its name's suffix, as the batch reads a model (the page decodes
// a PNG itself: the web core has no PNG codec).
bool IsBmpName(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // A name that starts with its dot has no suffix: ".bmp" and "class/.bmp" are not pictures here,
  // while "class/a.BMP" is.
  if (dot == std::string::npos || dot == 0 || name[dot - 1] == '/') return false;
  std::string suffix = name.substr(dot + 1);
  // Lowers A to Z by hand, so the answer does not depend on the locale and no negative char
  // reaches a library function.
  for (char& c : suffix) c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  return suffix == "bmp" || suffix == "dib";
}

image::Image BmpOf(const std::string& name, std::span<const std::uint8_t> bytes) {
  try {
    return image::DecodeBmp(image::MemoryBytes(bytes), [&name](int width, int height) {
      CheckModelSize(name, width, height);
    });
  } catch (const image::ImageError& error) {
    throw common::Exception("Cannot read picture " + name + ": " + error.what());
  }
}

}  // namespace

std::string GradeJson(const std::string& name, const scripts::RereadableScript& script,
                      const GradingModel* model, const GradeAsk& ask, GradePictures& pictures) {
  const Clock::time_point start = Clock::now();
  grading::GradedScript graded;
  graded.name = name;
  try {
    Grade(script, model, ask, graded, pictures);
  } catch (const std::bad_alloc&) {
    // Grade may have stored a drawing before it threw; both pictures are emptied so that none goes
    // with a failed row. graded is replaced whole for the same reason.
    pictures = {};
    graded = {.name = name, .message = "Cannot render " + name + ": out of memory"};
  } catch (const std::exception& failure) {
    pictures = {};
    graded = {.name = name, .message = common::DetailedMessage(failure)};
  }
  // Taken after the handlers, since they replace graded and would wipe the time. Failed scripts
  // are timed too.
  graded.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return JsonOf(graded, model != nullptr, ask);
}

std::string StoppedGradeJson(const std::string& name, double seconds, double timeout,
                             bool withModel, const GradeAsk& ask) {
  grading::GradedScript graded;
  graded.name = name;
  // Nothing is drawn here: the row is made only from what the caller passes, so the counts and the
  // comparison stay as a new GradedScript has them.
  graded.status = grading::GradeStatus::kTimedOut;
  graded.seconds = seconds;
  graded.message = "Gave up on " + name + " after " + grading::SecondsText(seconds) +
                   " s (--timeout " + grading::SecondsText(timeout) + ")";
  return JsonOf(graded, withModel, ask);
}

GradingModel ReadGradingModel(const std::string& name, std::span<const std::uint8_t> bytes,
                              const scripts::DrawAsk& draw) {
  try {
    // The name alone decides: anything without a BMP suffix is read as a script. The false marks
    // the model as untraced, which sends Compare down its pixels-only way.
    if (IsBmpName(name)) return {{BmpOf(name, bytes), {}}, false};
    const scripts::ScriptInMemory model(bytes);
    const scripts::StreamedCommands commands(model);
    scripts::ScriptSession session(commands, commands.CommandCount(), draw);
    return {comparison::DrawModel(session), true};
  } catch (const std::bad_alloc&) {
    throw common::Exception("Cannot compare with " + name + ": out of memory");
  }
}

GradingModel PictureGradingModel(const std::string& name, int width, int height,
                                 std::span<const std::uint8_t> rgba) {
  // Checked before the picture is allocated, so a wrong size costs no memory.
  CheckModelSize(name, width, height);
  image::Image picture = image::Image::Filled(width, height, 0);
  // Reads whole pixels only: with 10 bytes, pixel 1 ends at index 7 and is read, while pixel 2
  // would need index 11 and ends the loop.
  for (std::size_t i = 0; i < picture.pixels.size() && 4 * i + 3 < rgba.size(); ++i) {
    // Alpha moves from last byte to top byte: the bytes 0x10, 0x20, 0x30, 0x80 become 0x80102030,
    // which OverWhite then blends.
    const std::uint32_t word = std::uint32_t{rgba[4 * i + 3]} << 24 | std::uint32_t{rgba[4 * i]} << 16 |
                               std::uint32_t{rgba[4 * i + 1]} << 8 | rgba[4 * i + 2];
    picture.pixels[i] = image::OverWhite(word);
  }
  return {{std::move(picture), {}}, false};
}

std::string GradeHead(bool withModel, const GradeAsk& ask) {
  return grading::SummaryCsvHead({withModel, ask.align}, ask.style);
}

}  // namespace zelva::web
