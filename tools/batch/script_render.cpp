/*
 * Renders one script of a batch to its output files and tells the outcome as a ScriptResult.
 * RenderScript makes a ScriptRender for a single Run, which opens the script, checks where it
 * lies, and then draws, compares and checks it through the open descriptor. Exceptions from that
 * work end in RunGuarded, which turns them into a status and a message. The stop flag is looked at
 * between steps and handed to the readers, so a deadline takes effect at those points. Unless the
 * status ends as kRendered, the outputs under the script's stem are unlinked.
 */
#include "batch/script_render.h"

#include <unistd.h>

#include <chrono>
#include <exception>
#include <new>
#include <vector>

#include "batch/folder_containment.h"
#include "batch/result_text.h"
#include "batch/thumbnail.h"
#include "check/learner_modes.h"
#include "check/move_position.h"
#include "check/script_input.h"
#include "common/exception.h"
#include "common/file_error.h"
#include "common/work_stopped.h"
#include "image/png_codec.h"
#include "render/output_file.h"
#include "render/raster_picture.h"
#include "render/render_input.h"

namespace zelva::batch {

namespace {

using Clock = std::chrono::steady_clock;

// The outputs of one script so far, removed again unless the script succeeds.
class WrittenOutputs {
 public:
  // Runs on the way out of Render, also when an exception unwinds it. The result of unlink is
  // ignored, so a path whose file was never created does no harm.
  ~WrittenOutputs() {
    if (kept_) return;
    for (const std::string& path : paths_) ::unlink(path.c_str());
  }
  void Write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    // Noted before the write, so that a file left half written by a throwing write is removed too.
    paths_.push_back(path);
    render::WriteOutputFile(path, bytes, files::Durability::Regenerable);
  }
  void Keep() { kept_ = true; }

 private:
  std::vector<std::string> paths_;
  bool kept_ = false;
};

// A message about the descriptor's name told in terms of the script's own.
std::string InTermsOf(std::string message, const std::string& fdPath, const std::string& path) {
  // The search goes on behind the inserted text. With "f" replaced by "af" it resumes two
  // characters on; resuming at the same place would find the new "f" and never end.
  for (std::size_t at = message.find(fdPath); at != std::string::npos;
       at = message.find(fdPath, at + path.size())) {
    message.replace(at, fdPath.size(), path);
  }
  return message;
}

// Relaxed order is enough: the flag is a plain yes or no, and no other data is read on the
// strength of it.
void CheckDeadline(const std::atomic<bool>& stop) {
  if (stop.load(std::memory_order_relaxed)) throw common::WorkStopped();
}

// Keeps references to the options, the layout and the stop flag and a plain pointer to the model,
// so these must outlive it. result_ is filled step by step, so an object serves one Run.
class ScriptRender {
 public:
  ScriptRender(const ScriptEntry& entry, const std::string& stem, const BatchOptions& options,
               const OutputLayout& layout, const ModelAnswer* model, const std::atomic<bool>& stop)
      : options_(options), layout_(layout), model_(model), stop_(stop) {
    result_.name = entry.name;
    result_.path = entry.path;
    result_.stem = stem;
  }

  ScriptResult Run() {
    start_ = Clock::now();
    OpenedScript script = OpenScript(result_.path);
    if (!script.fd.IsOpen()) {
      result_.status = script.regular ? ScriptStatus::kFailed : ScriptStatus::kSkipped;
      result_.message = script.problem;
    } else if (!options_.followLinks && !LiesInFolder(script.fd.Get(), options_.inDir)) {
      // Read as someone else (a teacher as root), a link could show them a
      // file its owner could not read.
      result_.status = ScriptStatus::kSkipped;
      result_.message = "Skipped " + result_.path +
                        ": a link to a file outside the input folder (--follow-links takes it)";
    } else {
      // script stays open across this call, since the name stands for its descriptor. The file
      // that passed the folder check is thus the one that is read.
      RunGuarded(PathOfOpenFile(script.fd.Get()));
    }
    // WrittenOutputs cannot do this alone: a deadline that passes in Check or FindDifferenceLine
    // comes after Keep, and files of an earlier batch were never on its list.
    if (result_.status != ScriptStatus::kRendered) RemoveEarlierOutputs();
    result_.seconds = SecondsSinceStart();
    return result_;
  }

 private:
  // The outputs of an earlier batch into the same folder would pass for
  // this script's, which has none.
  void RemoveEarlierOutputs() const {
    std::vector<std::string> paths{layout_.Thumbnail(result_.stem), layout_.Diff(result_.stem),
                                   layout_.DiffThumbnail(result_.stem)};
    for (const render::PictureFormat* format : options_.formats) {
      paths.push_back(layout_.Picture(result_.stem, *format));
    }
    for (const std::string& path : paths) ::unlink(path.c_str());
  }

  // The script is normalised once, for the render; the learners' reader
  // reads it again with the same commands.
  void RunGuarded(const std::string& fdPath) {
    try {
      render::RenderInput input(RenderOptionsFor(fdPath), nullptr, &stop_);
      Render(input);
      const check::ScriptInput script(fdPath, input.CommandFile(), input.CommandCount(),
                                      options_.moveLimit);
      Check(script);
      result_.status = ScriptStatus::kRendered;
      result_.passed = !result_.comparison || result_.comparison->PassesAt(options_.passAtPercent);
      if (!result_.passed) FindDifferenceLine(script);
    } catch (const common::WorkStopped&) {
      result_.status = ScriptStatus::kTimedOut;
      result_.message = "Gave up on " + result_.path + " after " + SecondsText(SecondsSinceStart()) +
                        " s (--timeout " + SecondsText(options_.timeoutSeconds) + ")";
    } catch (const std::bad_alloc&) {
      // bad_alloc is a std::exception too, so its handler has to come before the general one.
      result_.status = ScriptStatus::kFailed;
      result_.message = "Cannot render " + result_.path + ": out of memory";
    } catch (const std::exception& failure) {
      result_.status = ScriptStatus::kFailed;
      result_.message = InTermsOf(common::DetailedMessage(failure), fdPath, result_.path);
    }
  }

  render::RenderOptions RenderOptionsFor(const std::string& fdPath) const {
    render::RenderOptions renderOptions;
    renderOptions.scriptPath = fdPath;
    renderOptions.moveLimit = options_.moveLimit;
    renderOptions.moveLimitGiven = options_.moveLimitGiven;
    renderOptions.markLastMove = options_.markLastMove;
    return renderOptions;
  }

  void Render(render::RenderInput& input) {
    std::optional<comparison::TraceMatcher> matcher;
    // The matcher has to be attached before the picture is drawn, since Finish below judges only
    // what has been written to it by then.
    if (model_ != nullptr && model_->calls) input.TraceTo(matcher.emplace(*model_->calls));
    const image::Image picture = render::RasterPictureOf(input);
    CheckDeadline(stop_);
    result_.commands = input.CommandCount();
    result_.forwardMoves = input.MovesDone();
    if (matcher) result_.firstDifference = matcher->Finish();
    // Made only once the drawing has succeeded; from here to Keep, an exception takes back the
    // files written so far.
    WrittenOutputs outputs;
    WritePictures(input, outputs);
    outputs.Write(layout_.Thumbnail(result_.stem), image::EncodePng(QuarterSize(picture)));
    if (model_ != nullptr) Compare(picture, outputs);
    CheckDeadline(stop_);
    outputs.Keep();
  }

  // A script that renders can still hold a trap for its learner; one that
  // cannot be read for the check is left without a count. The check is part
  // of the script's work: its deadline holds here too.
  void Check(const check::ScriptInput& script) {
    try {
      const check::CheckCount count = check::CountCheckWarnings(script, &stop_);
      result_.checkWarnings = count.warnings;
      result_.checkShown = count.shown;
    } catch (const common::WorkStopped&) {
      // Passed on to RunGuarded, which makes it a timeout; only a failure to read the script for
      // the check is forgiven here.
      throw;
    } catch (const common::Exception&) {
      // Rendered all the same: the column stays empty.
    }
  }

  // Where the learner's script parts from the model, told by its line.
  void FindDifferenceLine(const check::ScriptInput& script) {
    if (!result_.firstDifference) return;
    try {
      const auto at = check::PositionOfMove(script, result_.firstDifference->move, &stop_);
      if (at) result_.differenceLine = at->line;
    } catch (const common::WorkStopped&) {
      throw;
    } catch (const common::Exception&) {
      // The difference is told without its line.
    }
  }

  void WritePictures(render::RenderInput& input, WrittenOutputs& outputs) {
    for (const render::PictureFormat* format : options_.formats) {
      const std::vector<std::uint8_t> bytes = format->encode(input);
      CheckDeadline(stop_);
      outputs.Write(layout_.Picture(result_.stem, *format), bytes);
    }
    // Read after the loop, so that warnings raised while encoding are included.
    result_.warnings = input.Warnings();
  }

  // Needs a model, which Render tests for before the call. With alignment, the script's picture is
  // the one moved and the model's stays put.
  void Compare(const image::Image& picture, WrittenOutputs& outputs) {
    image::Image diff;
    if (options_.align) {
      result_.alignment = comparison::BestInkOffset(picture, model_->picture);
      const image::Image moved = comparison::Shifted(picture, *result_.alignment);
      result_.comparison = comparison::ComparePictures(moved, model_->picture, diff);
    } else {
      result_.comparison = comparison::ComparePictures(picture, model_->picture, diff);
    }
    outputs.Write(layout_.Diff(result_.stem), image::EncodePng(diff));
    outputs.Write(layout_.DiffThumbnail(result_.stem), image::EncodePng(QuarterSize(diff)));
  }

  double SecondsSinceStart() const {
    return std::chrono::duration<double>(Clock::now() - start_).count();
  }

  const BatchOptions& options_;
  const OutputLayout& layout_;
  Clock::time_point start_;
  const ModelAnswer* model_;
  const std::atomic<bool>& stop_;
  ScriptResult result_;
};

}  // namespace

std::string OutputLayout::Picture(const std::string& stem,
                                  const render::PictureFormat& format) const {
  // Takes the format's first suffix, so the list must not be empty: folder "out", stem "a" and
  // suffix "png" give "out/a.png".
  return folder + "/" + stem + "." + std::string(format.suffixes.front());
}

std::string OutputLayout::Thumbnail(const std::string& stem) const {
  // A PNG picture of the script has the same file name, so only the folder keeps the two apart.
  return folder + "/thumbs/" + stem + ".png";
}

std::string OutputLayout::Diff(const std::string& stem) const {
  return folder + "/diffs/" + stem + ".png";
}

std::string OutputLayout::DiffThumbnail(const std::string& stem) const {
  return folder + "/diffs/thumbs/" + stem + ".png";
}

ScriptResult RenderScript(const ScriptEntry& entry, const std::string& stem,
                          const BatchOptions& options, const OutputLayout& layout,
                          const ModelAnswer* model, const std::atomic<bool>& stop) {
  return ScriptRender(entry, stem, options, layout, model, stop).Run();
}

}  // namespace zelva::batch
