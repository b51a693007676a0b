#pragma once

#include <cstdint>
#include <optional>

#include "learner/script_reading.h"
#include "learner/source_walker.h"

namespace zelva::comparison {

// Given to the learners' reader, finds where the script's forward move
// number `move` (1 for the first) begins: where a script parts from its
// model, told by its line.
class MoveFinder final : public learner::DispatchSink {
 public:
  explicit MoveFinder(std::int64_t move) : wanted_(move) {}

  void OnDispatch(const learner::Dispatch& dispatch) override;
  void OnEnd(const learner::ReadingEnd&) override {}
  // Only where the move begins is wanted, not where the turtle goes.
  bool WantsTurtle() const override { return false; }

  // None when the script makes fewer moves.
  const std::optional<learner::SourcePosition>& Found() const { return found_; }

 private:
  const std::int64_t wanted_;
  std::int64_t moves_ = 0;
  std::optional<learner::SourcePosition> found_;
};

}  // namespace zelva::comparison
