/*
 * Prepares a script for the encoders: it is normalised into a command file in a private folder,
 * which a script session then replays on request. Construction does all the preparation, including
 * the move limit. Each time the source is asked for the commands, it opens the file again and
 * hands over a reader that also owns the lock.
 */
#include "render/render_input.h"

#include <algorithm>

#include "files/command_file.h"
#include "files/file_byte_source.h"
#include "files/normalise_script.h"
#include "render/progress.h"
#include "surface/surface_canvas.h"

namespace zelva::render {

namespace {

// The command file's bytes with the process's hold on the file, which lasts
// as long as the replay reads them.
class HeldCommandFile final : public scripts::ByteSource {
 public:
  HeldCommandFile(files::OpenCommandFile file, const std::string& path)
      : lock_(std::move(file.lock)), bytes_(std::move(file.fd), path) {}
  std::size_t Read(unsigned char* buffer, std::size_t size) override {
    return bytes_.Read(buffer, size);
  }

 private:
  // Members are destroyed in reverse order, so the reader goes first and the lock is held until
  // after it.
  files::CommandFileLock lock_;
  files::FileByteSource bytes_;
};

// The renderer reads FIFOs and standard input ('-') too, for streaming.
std::int32_t Normalised(const RenderOptions& options, const std::string& commandFile,
                        const std::atomic<bool>* stop) {
  // Standard input is read through its device path, so both kinds of source share one call.
  const bool fromInput = options.scriptPath == "-";
  std::int32_t commandCount = 0;
  files::NormaliseScript(fromInput ? "/dev/stdin" : options.scriptPath, commandCount, commandFile,
                  fromInput ? files::ScriptSources::StandardInput : files::ScriptSources::StreamsToo,
                  {.mostCommandFileBytes = files::kMostStreamedCommandFileBytes, .stop = stop});
  return commandCount;
}

scripts::DrawAsk AskOf(const RenderOptions& options) {
  return {options.moveLimit, options.moveLimitGiven, options.markLastMove};
}

}  // namespace

// A failed open does not throw here: the result carries either the bytes or the failure.
scripts::ReplayCommands CommandFileSource::Open() const {
  files::OpenCommandFile file = files::OpenCommandFileForReading(path_);
  scripts::ReplayCommands commands;
  if (file.fd.IsOpen()) {
    commands.bytes = std::make_unique<HeldCommandFile>(std::move(file), path_);
  } else {
    commands.failure = std::move(file.failure);
  }
  return commands;
}

// The members are initialised in the order the class declares them, and each step needs the
// earlier ones: the folder gives the path, normalising into that path gives the count, and the
// session takes both. Moving a declaration in the header would break this chain.
RenderInput::RenderInput(const RenderOptions& options, Progress* progress,
                         const std::atomic<bool>* stop)
    : options_(options),
      commandFilePath_(workDir_.CommandFile()),
      commandFile_(commandFilePath_),
      commandCount_(Normalised(options_, commandFilePath_, stop)),
      session_(commandFile_, commandCount_, AskOf(options_), stop),
      progress_(progress) {
  if (progress_ != nullptr) {
    // The callback captures this object's address, so the object must stay in place; the deleted
    // copy operations see to that.
    session_.Watch([this](std::int64_t limitAsked, std::int32_t movesDone,
                          const scripts::ReplayRequest& request) {
      ReportCommands(limitAsked, movesDone, request);
    });
  }
  // Found now, while the progress line still shows the normalisation.
  session_.MoveLimit();
}

void RenderInput::Replay(canvas::TurtleCanvas& canvas,
                         const scripts::ReplayRequest& request) const {
  session_.Replay(canvas, request);
}

// The limit is asked once before every dispatch, and twice more on every
// move when the last move is marked: what is left counts the commands read.
void RenderInput::ReportCommands(std::int64_t limitAsked, std::int32_t movesDone,
                                 const scripts::ReplayRequest& request) const {
  // With marking on, 50 askings after 10 moves mean 50 - 20 = 30 commands read. The cast comes
  // before the doubling, so that the product is computed in 64 bits. The clamp keeps the figure
  // between 0 and the command count.
  const std::int64_t marks = request.markLastMove ? 2 * static_cast<std::int64_t>(movesDone) : 0;
  progress_->Commands(std::clamp<std::int64_t>(limitAsked - marks, 0, commandCount_),
                      commandCount_);
}

void RenderInput::ReplayAsAsked(canvas::TurtleCanvas& canvas,
                                const std::function<void(std::int32_t)>& afterMove) {
  session_.ReplayAsAsked(canvas, afterMove);
}

void RenderInput::DrawAsAsked(surface::DrawingSurface& surface) {
  surface.ClearSurface();
  surface::SurfaceCanvas canvas(surface);
  ReplayAsAsked(canvas);
}

const surface::DrawingSurface& RenderInput::FinalPicture() {
  if (!finalPicture_) {
    // Drawn into a local first and stored only when complete: if the replay throws, the next call
    // starts again instead of returning a half-drawn picture.
    auto surface = std::make_unique<surface::DrawingSurface>();
    DrawAsAsked(*surface);
    finalPicture_ = std::move(surface);
  }
  return *finalPicture_;
}

void RenderInput::CompleteTrace() {
  session_.CompleteTrace();
}

void RenderInput::ReportFrames(std::int64_t frames) const {
  if (progress_ != nullptr) progress_->Frames(frames);
}

}  // namespace zelva::render
