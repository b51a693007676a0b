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
#include "files/command_file_replay.h"
#include "surface/drawing_surface.h"

namespace zelva::render {

class Progress;

// One replay of the command file: how far it goes, whether the last move is
// marked, and what to do after every forward move (given the moves done).
struct ReplayRequest {
  std::int32_t moveLimit = 0;
  bool markLastMove = false;
  std::function<void(std::int32_t)> afterMove;
  bool quiet = false;  // a helper replay inside another: no progress shown
};

// What every encoder works from: a script normalised once into a command
// file of its own, which can be replayed as often as a format needs, and the
// options of the render. It holds no global state, so several inputs may be
// encoded at the same time on different threads.
class RenderInput {
 public:
  // Normalises the script; throws zelva::Exception. `progress`, when given,
  // is told of the commands read. Asked to mark the last move without a move
  // limit, it takes the script's own number of forward moves as the limit, so
  // that the last of them is marked. Once `*stop` holds true the
  // normalisation throws zelva::WorkStopped and every later replay stops at
  // its next dispatch, so that a deadline can end work that would run too
  // long.
  explicit RenderInput(const RenderOptions& options, Progress* progress = nullptr,
                       const std::atomic<bool>* stop = nullptr);
  RenderInput(const RenderInput&) = delete;
  RenderInput& operator=(const RenderInput&) = delete;

  const RenderOptions& Options() const { return options_; }
  std::int32_t CommandCount() const { return commandCount_; }
  // The forward moves that the latest replay carried out.
  std::int32_t MovesDone() const { return movesDone_; }

  // The first replay made as the options ask puts its calls into `trace`,
  // which must outlive that replay.
  void TraceTo(TraceSink& trace) { trace_ = &trace; }

  // Replays from the start of the command file onto `canvas`, as the
  // window's draw and step buttons do.
  void Replay(TurtleCanvas& canvas, const ReplayRequest& request) const;

  // Replays with the options' move limit and marking; the first such replay
  // writes the trace.
  void ReplayAsAsked(TurtleCanvas& canvas, const std::function<void(std::int32_t)>& afterMove = {});

  // Clears `surface` and draws the replay onto it as the options ask.
  void DrawAsAsked(DrawingSurface& surface);

  // The finished picture: a cleared surface with the replay drawn onto it as
  // the options ask. Drawn on the first call.
  const DrawingSurface& FinalPicture();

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
  std::int32_t CountMoves() const;

  RenderOptions options_;
  files::PrivateWorkDir workDir_;
  std::string commandFile_;
  std::int32_t commandCount_ = 0;
  TraceSink* trace_ = nullptr;
  bool traced_ = false;
  Progress* progress_ = nullptr;
  const std::atomic<bool>* stop_ = nullptr;
  mutable std::int32_t movesDone_ = 0;
  std::unique_ptr<DrawingSurface> finalPicture_;
  std::vector<std::string> warnings_;
};

}  // namespace zelva::render
