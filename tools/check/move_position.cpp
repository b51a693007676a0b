/*
 * Finds a move by running the ordinary reading with a MoveFinder as the sink, wrapped in a
 * StoppableSink that is given `stop`; the answer is taken only afterwards.
 */
#include "check/move_position.h"

#include "comparison/move_finder.h"
#include "learner/script_reading.h"
#include "learner/stoppable_sink.h"

namespace zelva::check {

std::optional<learner::SourcePosition> PositionOfMove(const ScriptInput& input,
                                                      std::int64_t move,
                                                      const std::atomic<bool>* stop) {
  comparison::MoveFinder finder(move);
  learner::StoppableSink stoppable(finder, stop);
  ReadScript(input, stoppable);
  return finder.Found();
}

}  // namespace zelva::check
