/*
 * Logs canvas calls as bytes and plays them back onto another canvas. Put appends an op byte and
 * its 32-bit numbers; Play reads the op, and PlayOne takes the numbers back through Number, which
 * moves the shared offset on. The log holds no lengths, so writer and reader must agree on the
 * count and order of numbers for each op.
 */
#include "recorded_calls.h"

#include <cstring>

namespace zelva::web {

void RecordedCalls::Put(Op op, std::initializer_list<std::int32_t> numbers) {
  bytes_.push_back(static_cast<std::uint8_t>(op));
  for (const std::int32_t number : numbers) {
    std::uint8_t raw[sizeof number];
    std::memcpy(raw, &number, sizeof number);
    bytes_.insert(bytes_.end(), raw, raw + sizeof raw);
  }
}

std::int32_t RecordedCalls::Number(std::size_t& at) const {
  std::int32_t number = 0;
  std::memcpy(&number, bytes_.data() + at, sizeof number);
  at += sizeof number;
  return number;
}

void RecordedCalls::SetPenStyle(canvas::TPenStyle style) {
  Put(Op::kPenStyle, {static_cast<std::int32_t>(style)});
}

void RecordedCalls::SetPenWidth(std::int32_t width) {
  Put(Op::kPenWidth, {width});
  // A negative width is still recorded, but GetPenWidth keeps answering the previous one.
  if (width >= 0) penWidth_ = width;
}

void RecordedCalls::SetPenColour(canvas::TColor colour) {
  Put(Op::kPenColour, {static_cast<std::int32_t>(colour)});
}

void RecordedCalls::MovePenTo(std::int32_t x, std::int32_t y) {
  Put(Op::kMoveTo, {x, y});
}

void RecordedCalls::DrawLineTo(std::int32_t x, std::int32_t y) {
  Put(Op::kLineTo, {x, y});
}

void RecordedCalls::DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2,
                                std::int32_t y2) {
  Put(Op::kEllipse, {x1, y1, x2, y2});
}

void RecordedCalls::EndMove() {
  Put(Op::kEndMove, {});
}

void RecordedCalls::PlayOne(Op op, std::size_t& at, canvas::TurtleCanvas& canvas) const {
  switch (op) {
    case Op::kPenStyle:
      canvas.SetPenStyle(static_cast<canvas::TPenStyle>(Number(at)));
      return;
    case Op::kPenWidth:
      canvas.SetPenWidth(Number(at));
      return;
    case Op::kPenColour:
      canvas.SetPenColour(static_cast<canvas::TColor>(Number(at)));
      return;
    case Op::kMoveTo: {
      // Read before the call, since C++ leaves the order of evaluating arguments open and x and y
      // could be swapped.
      const std::int32_t x = Number(at);
      canvas.MovePenTo(x, Number(at));
      return;
    }
    case Op::kLineTo: {
      const std::int32_t x = Number(at);
      canvas.DrawLineTo(x, Number(at));
      return;
    }
    case Op::kEllipse: {
      const std::int32_t x1 = Number(at), y1 = Number(at), x2 = Number(at);
      canvas.DrawEllipse(x1, y1, x2, Number(at));
      return;
    }
    case Op::kEndMove:
      return;
  }
}

// `at` must be 0 or an offset Play returned, or a number's byte could be taken for an op. A
// move-to, a line-to and an end mark take 9 + 9 + 1 bytes, so one move from 0 stops at 19. Calls
// after the last end mark wait for a further Play with `moves` above 0.
std::size_t RecordedCalls::Play(std::size_t at, std::int32_t moves, canvas::TurtleCanvas& canvas,
                                std::int32_t& movesDone) const {
  for (std::int32_t passed = 0; passed < moves && at < bytes_.size();) {
    const auto op = static_cast<Op>(bytes_[at++]);
    PlayOne(op, at, canvas);
    if (op == Op::kEndMove) {
      ++passed;
      ++movesDone;
    }
  }
  return at;
}

}  // namespace zelva::web
