#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "canvas/trace_canvas.h"
#include "canvas/turtle_canvas.h"
#include "scripts/replay_engine.h"

namespace zelva::scripts {

// A replay stops after this many forward moves unless asked otherwise.
inline constexpr std::int32_t kDefaultMoveLimit = 1000000;

// What a front end is asked to draw of a script: `--limit N` and `--mark`.
struct DrawAsk {
  std::int32_t limit = kDefaultMoveLimit;
  bool limitGiven = false;
  bool mark = false;
};

// Where a session's commands come from: every replay opens them afresh, from
// their start.
class CommandSource {
 public:
  virtual ~CommandSource() = default;
  virtual ReplayCommands Open() const = 0;
};

// One replay: how far it goes, whether its last move is marked, and what to
// do after every forward move (told the moves done).
struct ReplayRequest {
  std::int32_t moveLimit = 0;
  bool markLastMove = false;
  std::function<void(std::int32_t)> afterMove;
  bool quiet = false;  // a helper replay inside another: the watcher is not told
};

// What a front end holds while it works on one script: its commands, their
// count, and the limit and mark it was asked for. Asked to mark without a
// limit, it marks the script's own last forward move. Once `*stop` holds
// true, every replay stops at its next dispatch. Replays run one at a time.
class ScriptSession {
 public:
  // Told after every forward move how often the replay has asked for the
  // limit so far (which counts the commands read) and the moves done.
  using Watcher = std::function<void(std::int64_t limitAsked, std::int32_t movesDone,
                                     const ReplayRequest& request)>;

  // `commands` must outlive the session.
  ScriptSession(const CommandSource& commands, std::int32_t commandCount, const DrawAsk& ask,
                const std::atomic<bool>* stop = nullptr);

  std::int32_t CommandCount() const { return commandCount_; }
  // The limit the ask comes to: without one given, a marked drawing goes as
  // far as the script's own forward moves (found by a replay, once).
  std::int32_t MoveLimit() const;
  bool MarkLastMove() const { return ask_.mark; }
  // The forward moves the latest replay carried out.
  std::int32_t MovesDone() const { return movesDone_; }

  void Watch(Watcher watcher) { watcher_ = std::move(watcher); }
  // The first replay as asked puts its calls into `trace`, with a yield
  // after every forward move; the trace must outlive that replay.
  void TraceTo(canvas::TraceSink& trace) { trace_ = &trace; }
  // Writes the trace when no replay has written it yet.
  void CompleteTrace() const;

  // Replays from the start onto `canvas`; answers the forward moves done.
  std::int32_t Replay(canvas::TurtleCanvas& canvas, const ReplayRequest& request) const;
  // The replay as asked: the session's limit and mark.
  std::int32_t ReplayAsAsked(canvas::TurtleCanvas& canvas,
                             const std::function<void(std::int32_t)>& afterMove = {}) const;

 private:
  std::int32_t ReplayTraced(canvas::TraceCanvas& tracer,
                            const std::function<void(std::int32_t)>& afterMove) const;

  const CommandSource& commands_;
  std::int32_t commandCount_;
  DrawAsk ask_;
  const std::atomic<bool>* stop_;
  Watcher watcher_;
  canvas::TraceSink* trace_ = nullptr;
  mutable bool traced_ = false;
  mutable std::int32_t movesDone_ = 0;
  mutable std::int32_t moveLimit_ = 0;
  mutable bool limitKnown_ = false;
};

}  // namespace zelva::scripts
