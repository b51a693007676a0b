#include "scripts/replay_engine.h"

#include <algorithm>
#include <utility>

#include "canvas/picture_size.h"
#include "common/exception.h"
#include "common/wrapping_int.h"
#include "scripts/command_reader.h"
#include "scripts/text_reader.h"
#include "scripts/turtle_geometry.h"

namespace zelva {
namespace {

using detail::TextReader;
using detail::TurtleState;

// The turtle starts, and its offsets are measured from, the picture's centre.
constexpr std::int32_t kCentreX = kPictureSize.width / 2;
constexpr std::int32_t kCentreY = kPictureSize.height / 2;
constexpr std::int32_t kWidening = 2;
constexpr std::int32_t kMarkerPenWidth = 3;
constexpr std::int32_t kMarkerRadius = 20;
constexpr std::int32_t kMarkerLineLength = 20;

// One call of Replay. Everything here lives only as long as the call, so a
// replay nested inside YieldToWindow cannot disturb the one it interrupted.
class ReplayRun {
 public:
  ReplayRun(bool markLastMove, TurtleCanvas& canvas, const std::int32_t& commandCount,
            const ReplayHooks& hooks, TextReader& reader)
      : markLastMove_(markLastMove),
        canvas_(canvas),
        commandCount_(commandCount),
        hooks_(hooks),
        reader_(reader) {}

  void Run() {
    while (MayDispatch()) {
      // The data has ended although the count allows more: nothing is left
      // to carry out.
      char command = 0;
      if (!detail::ReadCommand(reader_, command)) return;
      Dispatch(command);
      dispatchCount_ = WrappingAdd(dispatchCount_, 1);
    }
  }

 private:
  // The move limit is asked first, then the command count, both afresh.
  bool MayDispatch() const {
    if (hooks_.ReadMoveLimit() <= moveCount_) return false;
    return dispatchCount_ < commandCount_;
  }

  // The four commands of one number share one read of it, so that the
  // reader is inlined once into the loop.
  void Dispatch(char command) {
    if (command == 'l' || command == 'r' || command == 'p' || command == 'f') {
      detail::ReadNumber(reader_, lastNumber_);
      CarryOut(command, lastNumber_);
    } else if (command == 'c') {
      SetColour();
    }
    // an unknown command reads no numbers
  }

  void CarryOut(char command, std::int32_t number) {
    switch (command) {
      case 'l':
        turtle_.heading = WrappingAdd(turtle_.heading, WrappingNegate(number));
        directions_.Prefetch(turtle_.heading);
        break;
      case 'r':
        turtle_.heading = WrappingAdd(turtle_.heading, number);
        directions_.Prefetch(turtle_.heading);
        break;
      case 'p':
        SetPen(number);
        break;
      default:  // "f", the one left
        MoveForward(number);
    }
  }

  void SetPen(std::int32_t width) {
    if (width > 0) {
      canvas_.SetPenStyle(TPenStyle::psSolid);
      canvas_.SetPenWidth(width);
    } else {
      canvas_.SetPenStyle(TPenStyle::psClear);
    }
  }

  [[gnu::noinline]] void SetColour() {
    blue_ = 0;
    detail::ReadNumber(reader_, red_);
    detail::ReadNumber(reader_, green_);
    detail::ReadNumber(reader_, blue_);
    canvas_.SetPenColour(Channel(red_) + Channel(green_) * 0x100u + Channel(blue_) * 0x10000u);
  }

  void MoveForward(std::int32_t distance) {
    detail::MoveForward(turtle_, distance, directions_);
    if (markLastMove_ && IsLastMove()) {
      canvas_.SetPenWidth(WrappingAdd(canvas_.GetPenWidth(), kWidening));
    }
    canvas_.DrawLineTo(OnSurfaceX(turtle_.x), OnSurfaceY(turtle_.y));
    if (markLastMove_ && IsLastMove()) DrawStepMarker();
    moveCount_ = WrappingAdd(moveCount_, 1);
    if (hooks_.YieldToWindow) hooks_.YieldToWindow();
  }

  bool IsLastMove() const { return hooks_.ReadMoveLimit() == WrappingAdd(moveCount_, 1); }

  // A disc around the turtle and a line to where it faces; the turtle itself
  // moves to the tip of that line.
  void DrawStepMarker() {
    canvas_.SetPenColour(clBlack);
    canvas_.SetPenWidth(kMarkerPenWidth);
    canvas_.SetPenStyle(TPenStyle::psSolid);
    canvas_.DrawEllipse(OnSurfaceX(turtle_.x, -kMarkerRadius), OnSurfaceY(turtle_.y, -kMarkerRadius),
                        OnSurfaceX(turtle_.x, kMarkerRadius), OnSurfaceY(turtle_.y, kMarkerRadius));
    canvas_.MovePenTo(OnSurfaceX(turtle_.x), OnSurfaceY(turtle_.y));
    detail::MoveAlongHeading(turtle_, kMarkerLineLength, directions_);
    canvas_.DrawLineTo(OnSurfaceX(turtle_.x), OnSurfaceY(turtle_.y));
  }

  static std::int32_t OnSurfaceX(std::int32_t offset, std::int32_t shift = 0) {
    return WrappingAdd(offset, kCentreX + shift);
  }
  static std::int32_t OnSurfaceY(std::int32_t offset, std::int32_t shift = 0) {
    return WrappingAdd(offset, kCentreY + shift);
  }

  static TColor Channel(std::int32_t value) {
    return static_cast<TColor>(std::clamp(value, 0, 255));
  }

  const bool markLastMove_;
  TurtleCanvas& canvas_;
  const std::int32_t& commandCount_;
  const ReplayHooks& hooks_;
  TextReader& reader_;

  TurtleState turtle_;
  detail::DirectionCache directions_;
  std::int32_t lastNumber_ = 0;
  std::int32_t dispatchCount_ = 0;
  std::int32_t moveCount_ = 0;
  std::int32_t red_ = 0;
  std::int32_t green_ = 0;
  std::int32_t blue_ = 0;
};

}  // namespace

void Replay(bool MarkLastMove, TurtleCanvas& canvas, const std::int32_t& commandCount,
            const ReplayHooks& hooks, ReplayCommands commands) {
  canvas.SetPenStyle(TPenStyle::psClear);
  canvas.MovePenTo(kCentreX, kCentreY);
  if (!commands.bytes) {
    // Without a file there is nothing to carry out; that is only a failure
    // when the first dispatch would have had to read.
    if (hooks.ReadMoveLimit() > 0 && commandCount > 0) throw commands.failure.value();
    return;
  }
  TextReader reader(std::move(commands.bytes));
  ReplayRun(MarkLastMove, canvas, commandCount, hooks, reader).Run();
}

}  // namespace zelva
