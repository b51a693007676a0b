#pragma once

#include <algorithm>
#include <cstdint>

#include "common/wrapping_int.h"
#include "scripts/turtle_geometry.h"

namespace zelva::scripts {

// Why a dispatch loop stopped.
enum class DispatchEnd { kMoveLimit, kCommandCount, kDataEnded };

// The reading rules' dispatch loop, the one place that says what the commands
// of a command file do: the order of the limit checks, which commands read a
// number, the last number they share, the colour's blue reset, when the
// turtle turns and moves. The replay and the learners' reader both run it, so
// what the reader tells a learner is what the replay carries out.
//
// The observer reads the command file and sees every effect; its calls are
// resolved at compile time, so an observer that ignores one costs nothing:
//   std::int32_t MoveLimit()      asked afresh before every dispatch, first
//   std::int32_t CommandCount()   asked afresh before every dispatch, second
//   bool ReadCommand(char&)       the next token's first byte; false at the end
//   void ReadNumber(std::int32_t&)  keeps the target when no digit is read
//   bool FollowsTurtle()          whether moves need their geometry worked out
//   void Turned(const TurtleState&)
//   void PenSet(std::int32_t width)
//   void ColourSet(std::int32_t red, std::int32_t green, std::int32_t blue)  clamped
//   void MovedForward(TurtleState&, DirectionCache&, std::int32_t movesBefore)
//   void MoveCounted()            after the move count has grown
//   void Dispatched(const TurtleState&)  after every dispatch
template <typename Observer>
class DispatchLoop {
 public:
  explicit DispatchLoop(Observer& observer) : observer_(observer) {}

  DispatchEnd Run() {
    for (;;) {
      // The move limit is asked first, then the command count, both afresh.
      if (observer_.MoveLimit() <= moveCount_) return DispatchEnd::kMoveLimit;
      if (dispatchCount_ >= observer_.CommandCount()) return DispatchEnd::kCommandCount;
      // The data has ended although the count allows more: nothing is left
      // to carry out.
      char command = 0;
      if (!observer_.ReadCommand(command)) return DispatchEnd::kDataEnded;
      Dispatch(command);
      observer_.Dispatched(turtle_);
      dispatchCount_ = common::WrappingAdd(dispatchCount_, 1);
    }
  }

 private:
  // The four commands of one number share one read of it, so that the
  // reader is inlined once into the loop.
  void Dispatch(char command) {
    if (command == 'l' || command == 'r' || command == 'p' || command == 'f') {
      observer_.ReadNumber(lastNumber_);
      CarryOut(command, lastNumber_);
    } else if (command == 'c') {
      SetColour();
    }
    // an unknown command reads no numbers
  }

  void CarryOut(char command, std::int32_t number) {
    switch (command) {
      case 'l':
        Turn(common::WrappingNegate(number));
        break;
      case 'r':
        Turn(number);
        break;
      case 'p':
        observer_.PenSet(number);
        break;
      default:  // "f", the one left
        MoveForward(number);
    }
  }

  void Turn(std::int32_t by) {
    turtle_.heading = common::WrappingAdd(turtle_.heading, by);
    directions_.Prefetch(turtle_.heading);
    observer_.Turned(turtle_);
  }

  // Blue alone starts again from 0 in every colour; a missing red or green
  // keeps the value of the colour before.
  [[gnu::noinline]] void SetColour() {
    blue_ = 0;
    observer_.ReadNumber(red_);
    observer_.ReadNumber(green_);
    observer_.ReadNumber(blue_);
    observer_.ColourSet(Channel(red_), Channel(green_), Channel(blue_));
  }

  void MoveForward(std::int32_t distance) {
    if (observer_.FollowsTurtle()) scripts::MoveForward(turtle_, distance, directions_);
    observer_.MovedForward(turtle_, directions_, moveCount_);
    moveCount_ = common::WrappingAdd(moveCount_, 1);
    observer_.MoveCounted();
  }

  static std::int32_t Channel(std::int32_t value) { return std::clamp(value, 0, 255); }

  Observer& observer_;
  TurtleState turtle_;
  DirectionCache directions_;
  std::int32_t lastNumber_ = 0;
  std::int32_t dispatchCount_ = 0;
  std::int32_t moveCount_ = 0;
  std::int32_t red_ = 0;
  std::int32_t green_ = 0;
  std::int32_t blue_ = 0;
};

}  // namespace zelva::scripts
