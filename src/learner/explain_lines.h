#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "learner/script_reading.h"
#include "learner/source_walker.h"

namespace zelva::learner {

// One dispatch as --explain tells it: where the command began, the command
// as read with its numbers, and what it did. Coordinates are on the picture,
// as the replay draws them.
struct ExplainLine {
  struct Number {
    bool read = false;  // otherwise the command kept value from before
    std::int32_t value = 0;
  };
  struct Point {
    std::int32_t x = 0;
    std::int32_t y = 0;
  };

  SourcePosition at;
  std::string_view token;  // as stored, at most 255 bytes; valid only during OnLine
  bool tokenCut = false;   // the token went on past what is stored
  std::array<Number, 3> numbers{};
  int numberCount = 0;
  Effect effect = Effect::kNothing;
  std::int32_t heading = 0;  // after a turn
  std::int32_t penWidth = 0;
  std::array<std::int32_t, 3> colour{};  // clamped, as the pen gets it
  Point from;  // a line's or a move's ends
  Point to;
};

class ExplainLineSink {
 public:
  virtual ~ExplainLineSink() = default;
  virtual void OnLine(const ExplainLine& line) = 0;
};

// Turns every dispatch into an ExplainLine for `lines`.
class ExplainReader final : public DispatchSink {
 public:
  explicit ExplainReader(ExplainLineSink& lines) : lines_(lines) {}

  void OnDispatch(const Dispatch& dispatch) override;
  void OnEnd(const ReadingEnd&) override {}
  std::uint64_t Lines() const { return count_; }

 private:
  ExplainLineSink& lines_;
  std::uint64_t count_ = 0;
};

}  // namespace zelva::learner
