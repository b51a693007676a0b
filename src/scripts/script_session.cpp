/*
 * Runs the replays of one script under the session's limit, stop flag and watcher. All of them
 * pass through Replay, which gives the engine its hooks and opens the commands again each time.
 * What the const methods learn (the limit, the latest move count, whether the trace was begun)
 * sits in plain mutable members, so replays on one session must not overlap.
 */
#include "scripts/script_session.h"

#include "canvas/counting_canvas.h"

namespace zelva::scripts {

ScriptSession::ScriptSession(const CommandSource& commands, std::int32_t commandCount,
                             const DrawAsk& ask, const std::atomic<bool>* stop)
    : commands_(commands), commandCount_(commandCount), ask_(ask), stop_(stop) {}

std::int32_t ScriptSession::MoveLimit() const {
  if (limitKnown_) return moveLimit_;
  moveLimit_ = ask_.limit;
  // Marking without a given limit needs the script's own move count, so a quiet replay onto a
  // counting canvas finds it: a script with 3 moves gets limit 3. With no moves the asked limit
  // stays.
  if (ask_.mark && !ask_.limitGiven) {
    canvas::CountingCanvas counter;
    const std::int32_t moves = Replay(counter, {ask_.limit, false, {}, true});
    if (moves > 0) moveLimit_ = moves;
  }
  limitKnown_ = true;
  return moveLimit_;
}

std::int32_t ScriptSession::Replay(canvas::TurtleCanvas& canvas,
                                   const ReplayRequest& request) const {
  std::int32_t movesDone = 0;
  std::int64_t limitAsked = 0;
  const std::int32_t limit = request.moveLimit;
  // A limit not above the moves done ends the replay before its next dispatch.
  const std::atomic<bool>* stop = stop_;
  const Watcher* watcher = watcher_ && !request.quiet ? &watcher_ : nullptr;
  ReplayHooks hooks{[&] {
                      ++limitAsked;
                      return stop != nullptr && stop->load(std::memory_order_relaxed) ? movesDone
                                                                                      : limit;
                    },
                    [&] {
                      ++movesDone;
                      // movesDone already includes the move just made: after the first one both
                      // callbacks are told 1.
                      if (watcher != nullptr) (*watcher)(limitAsked, movesDone, request);
                      if (request.afterMove) request.afterMove(movesDone);
                    }};
  zelva::scripts::Replay(request.markLastMove, canvas, commandCount_, hooks, commands_.Open());
  // Set only once the engine returns, so inside a callback MovesDone() still gives the previous
  // replay's count.
  movesDone_ = movesDone;
  return movesDone;
}

std::int32_t ScriptSession::ReplayAsAsked(
    canvas::TurtleCanvas& canvas, const std::function<void(std::int32_t)>& afterMove) const {
  if (trace_ == nullptr || traced_) return Replay(canvas, {MoveLimit(), ask_.mark, afterMove});
  canvas::TraceCanvas tracer(*trace_, canvas);
  return ReplayTraced(tracer, afterMove);
}

void ScriptSession::CompleteTrace() const {
  if (trace_ == nullptr || traced_) return;
  // Drawn nowhere, the replay still sees the pen of a cleared surface, as it
  // does when it draws the picture.
  canvas::TraceCanvas tracer(*trace_, canvas::TraceCanvas::kClearedSurfacePenWidth);
  ReplayTraced(tracer, {});
}

std::int32_t ScriptSession::ReplayTraced(canvas::TraceCanvas& tracer,
                                         const std::function<void(std::int32_t)>& afterMove) const {
  // Set before the replay starts, so one that is stopped early is not traced a second time.
  traced_ = true;
  return Replay(tracer, {MoveLimit(), ask_.mark, [&tracer, &afterMove](std::int32_t moves) {
                           tracer.Yield();
                           if (afterMove) afterMove(moves);
                         }});
}

}  // namespace zelva::scripts
