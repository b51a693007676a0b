#include "check/move_position.h"

#include "check/script_input.h"
#include "learner/script_reading.h"
#include "learner/stoppable_sink.h"

namespace zelva::check {
namespace {

class MoveFinder final : public learner::DispatchSink {
 public:
  explicit MoveFinder(std::int64_t move) : wanted_(move) {}

  void OnDispatch(const learner::Dispatch& dispatch) override {
    if (dispatch.effect != learner::Effect::kLine && dispatch.effect != learner::Effect::kMove) return;
    if (++moves_ == wanted_) found_ = dispatch.Place().at;
  }
  void OnEnd(const learner::ReadingEnd&) override {}
  // Only where the move begins is wanted, not where the turtle goes.
  bool WantsTurtle() const override { return false; }

  const std::optional<learner::SourcePosition>& Found() const { return found_; }

 private:
  const std::int64_t wanted_;
  std::int64_t moves_ = 0;
  std::optional<learner::SourcePosition> found_;
};

}  // namespace

std::optional<learner::SourcePosition> PositionOfMove(const std::string& scriptPath,
                                             std::int32_t moveLimit, std::int64_t move,
                                             const std::atomic<bool>* stop) {
  const ScriptInput input(scriptPath, stop);
  MoveFinder finder(move);
  learner::StoppableSink stoppable(finder, stop);
  ReadScript(input, moveLimit, stoppable);
  return finder.Found();
}

}  // namespace zelva::check
