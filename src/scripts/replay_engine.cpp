#include "scripts/replay_engine.h"

#include <utility>

#include "canvas/picture_size.h"
#include "common/exception.h"
#include "common/wrapping_int.h"
#include "scripts/command_reader.h"
#include "scripts/dispatch_loop.h"
#include "scripts/text_reader.h"
#include "scripts/turtle_geometry.h"

namespace zelva::scripts {
namespace {

using scripts::DirectionCache;
using scripts::TextReader;
using scripts::TurtleState;

// The turtle starts, and its offsets are measured from, the picture's centre.
constexpr std::int32_t kCentreX = canvas::kPictureSize.width / 2;
constexpr std::int32_t kCentreY = canvas::kPictureSize.height / 2;
constexpr std::int32_t kWidening = 2;
constexpr std::int32_t kMarkerPenWidth = 3;
constexpr std::int32_t kMarkerRadius = 20;
constexpr std::int32_t kMarkerLineLength = 20;

// One call of Replay: the dispatch loop's observer that draws. Everything
// here lives only as long as the call, so a replay nested inside
// YieldToWindow cannot disturb the one it interrupted.
class ReplayRun {
 public:
  ReplayRun(bool markLastMove, canvas::TurtleCanvas& canvas, const std::int32_t& commandCount,
            const ReplayHooks& hooks, TextReader& reader)
      : markLastMove_(markLastMove),
        canvas_(canvas),
        commandCount_(commandCount),
        hooks_(hooks),
        reader_(reader) {}

  std::int32_t MoveLimit() const { return hooks_.ReadMoveLimit(); }
  std::int32_t CommandCount() const { return commandCount_; }
  bool ReadCommand(char& command) { return reader_.ReadCommand(command); }
  void ReadNumber(std::int32_t& target) { reader_.ReadNumber(target); }
  static constexpr bool FollowsTurtle() { return true; }
  void Turned(const TurtleState&) {}
  void Dispatched(const TurtleState&) {}

  void PenSet(std::int32_t width) {
    if (width > 0) {
      canvas_.SetPenStyle(canvas::TPenStyle::psSolid);
      canvas_.SetPenWidth(width);
    } else {
      canvas_.SetPenStyle(canvas::TPenStyle::psClear);
    }
  }

  void ColourSet(std::int32_t red, std::int32_t green, std::int32_t blue) {
    canvas_.SetPenColour(Channel(red) + Channel(green) * 0x100u + Channel(blue) * 0x10000u);
  }

  void MovedForward(TurtleState& turtle, DirectionCache& directions, std::int32_t movesBefore) {
    // The limit is asked before the line and again after it, as the hooks say.
    if (markLastMove_ && IsLastMove(movesBefore))
      canvas_.SetPenWidth(common::WrappingAdd(canvas_.GetPenWidth(), kWidening));
    canvas_.DrawLineTo(OnSurfaceX(turtle.x), OnSurfaceY(turtle.y));
    if (markLastMove_ && IsLastMove(movesBefore)) DrawStepMarker(turtle, directions);
  }

  void MoveCounted() {
    if (hooks_.YieldToWindow) hooks_.YieldToWindow();
  }

 private:
  bool IsLastMove(std::int32_t movesBefore) const {
    return hooks_.ReadMoveLimit() == common::WrappingAdd(movesBefore, 1);
  }

  // A disc around the turtle and a line to where it faces; the turtle itself
  // moves to the tip of that line.
  void DrawStepMarker(TurtleState& turtle, DirectionCache& directions) {
    canvas_.SetPenColour(canvas::clBlack);
    canvas_.SetPenWidth(kMarkerPenWidth);
    canvas_.SetPenStyle(canvas::TPenStyle::psSolid);
    canvas_.DrawEllipse(OnSurfaceX(turtle.x, -kMarkerRadius), OnSurfaceY(turtle.y, -kMarkerRadius),
                        OnSurfaceX(turtle.x, kMarkerRadius), OnSurfaceY(turtle.y, kMarkerRadius));
    canvas_.MovePenTo(OnSurfaceX(turtle.x), OnSurfaceY(turtle.y));
    scripts::MoveAlongHeading(turtle, kMarkerLineLength, directions);
    canvas_.DrawLineTo(OnSurfaceX(turtle.x), OnSurfaceY(turtle.y));
  }

  static std::int32_t OnSurfaceX(std::int32_t offset, std::int32_t shift = 0) {
    return common::WrappingAdd(offset, kCentreX + shift);
  }
  static std::int32_t OnSurfaceY(std::int32_t offset, std::int32_t shift = 0) {
    return common::WrappingAdd(offset, kCentreY + shift);
  }

  // Already clamped to 0..255 by the loop.
  static canvas::TColor Channel(std::int32_t value) { return static_cast<canvas::TColor>(value); }

  const bool markLastMove_;
  canvas::TurtleCanvas& canvas_;
  const std::int32_t& commandCount_;
  const ReplayHooks& hooks_;
  CommandLineReader reader_;
};

}  // namespace

void Replay(bool MarkLastMove, canvas::TurtleCanvas& canvas, const std::int32_t& commandCount,
            const ReplayHooks& hooks, ReplayCommands commands) {
  canvas.SetPenStyle(canvas::TPenStyle::psClear);
  canvas.MovePenTo(kCentreX, kCentreY);
  if (!commands.bytes) {
    // Without a file there is nothing to carry out; that is only a failure
    // when the first dispatch would have had to read.
    if (hooks.ReadMoveLimit() > 0 && commandCount > 0) throw commands.failure.value();
    return;
  }
  TextReader reader(std::move(commands.bytes));
  ReplayRun run(MarkLastMove, canvas, commandCount, hooks, reader);
  scripts::DispatchLoop<ReplayRun>(run).Run();
}

}  // namespace zelva::scripts
