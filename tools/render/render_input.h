#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "canvas/trace_canvas.h"
#include "files/private_work_dir.h"
#include "render/render_options.h"
#include "scripts/script_session.h"
#include "surface/drawing_surface.h"

namespace zelva::render {

class Progress;

using zelva::scripts::ReplayRequest;

// The command file of one render, opened afresh for every replay, with the
// process's hold on it for as long as the replay reads it.
class CommandFileSource final : public scripts::CommandSource {
 public:
  explicit CommandFileSource(std::string path) : path_(std::move(path)) {}
  scripts::ReplayCommands Open() const override;

 private:
  std::string path_;
};

// What every encoder works from: a script normalised once into a command
// file of its own, replayed as often as a format needs through one script
// session, and the options of the render. It holds no global state, so
// several inputs may be encoded at the same time on different threads.
class RenderInput {
 public:
  // Normalises the script; throws zelva::Exception. `progress`, when given,
  // is told of the commands read. Once `*stop` holds true the
  // normalisation throws zelva::WorkStopped and every later replay stops at
  // its next dispatch, so that a deadline can end work that would run too
  // long.
  explicit RenderInput(const RenderOptions& options, Progress* progress = nullptr,
                       const std::atomic<bool>* stop = nullptr);
  RenderInput(const RenderInput&) = delete;
  RenderInput& operator=(const RenderInput&) = delete;

  const RenderOptions& Options() const { return options_; }
  const scripts::ScriptSession& Session() const { return session_; }
  // The command file the script was normalised into, for other readers of
  // the same script.
  const std::string& CommandFile() const { return commandFilePath_; }
  std::int32_t CommandCount() const { return session_.CommandCount(); }
  // The session's limit: the options', or the script's own forward moves
  // when the last move is marked without a limit.
  std::int32_t MoveLimit() const { return session_.MoveLimit(); }
  // The forward moves that the latest replay carried out.
  std::int32_t MovesDone() const { return session_.MovesDone(); }

  // The first replay made as the options ask puts its calls into `trace`,
  // which must outlive that replay.
  void TraceTo(canvas::TraceSink& trace) { session_.TraceTo(trace); }

  // Replays from the start of the command file onto `canvas`, as the
  // window's draw and step buttons do.
  void Replay(canvas::TurtleCanvas& canvas, const ReplayRequest& request) const;

  // Replays with the options' move limit and marking; the first such replay
  // writes the trace.
  void ReplayAsAsked(canvas::TurtleCanvas& canvas,
                     const std::function<void(std::int32_t)>& afterMove = {});

  // Clears `surface` and draws the replay onto it as the options ask.
  void DrawAsAsked(surface::DrawingSurface& surface);

  // The finished picture: a cleared surface with the replay drawn onto it as
  // the options ask. Drawn on the first call.
  const surface::DrawingSurface& FinalPicture();

  // Writes the trace when no replay has written it yet.
  void CompleteTrace();

  // Tells a watching user how many frames are written; does nothing when
  // nobody watches.
  void ReportFrames(std::int64_t frames) const;

  // Something the user should know about the file written, which is still
  // written: kept for the caller to show, one line each.
  void Warn(const std::string& warning) { warnings_.push_back(warning); }
  const std::vector<std::string>& Warnings() const { return warnings_; }

 private:
  void ReportCommands(std::int64_t limitAsked, std::int32_t movesDone,
                      const ReplayRequest& request) const;

  RenderOptions options_;
  files::PrivateWorkDir workDir_;
  std::string commandFilePath_;
  CommandFileSource commandFile_;
  std::int32_t commandCount_ = 0;
  scripts::ScriptSession session_;
  Progress* progress_ = nullptr;
  std::unique_ptr<surface::DrawingSurface> finalPicture_;
  std::vector<std::string> warnings_;
};

}  // namespace zelva::render
