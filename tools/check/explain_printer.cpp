#include "check/explain_printer.h"

#include <algorithm>

#include "canvas/picture_size.h"
#include "check/messages.h"
#include "common/wrapping_int.h"

namespace zelva::check {
namespace {

// The replay measures the turtle's offsets from the picture's centre.
constexpr std::int32_t kCentreX = kPictureSize.width / 2;
constexpr std::int32_t kCentreY = kPictureSize.height / 2;

std::int32_t OnSurfaceX(std::int32_t offset) {
  return WrappingAdd(offset, kCentreX);
}

std::int32_t OnSurfaceY(std::int32_t offset) {
  return WrappingAdd(offset, kCentreY);
}

}  // namespace

ExplainPrinter::ExplainPrinter(std::string fileName, std::FILE* out)
    : file_(std::move(fileName)),
      out_(out),
      turn_(Tr("turn to heading %d")),
      penDown_(Tr("pen down, width %d")),
      penUp_(Tr("pen up")),
      colour_(Tr("colour %d, %d, %d")),
      line_(Tr("line from (%d, %d) to (%d, %d)")),
      move_(Tr("move without drawing from (%d, %d) to (%d, %d)")),
      nothing_(Tr("not a command: nothing happens")) {}

void ExplainPrinter::OnDispatch(const Dispatch& dispatch) {
  const SourcePosition& at = dispatch.Place().at;
  std::fprintf(out_, "%s:%llu:%llu: ", file_.c_str(), static_cast<unsigned long long>(at.line),
               static_cast<unsigned long long>(at.column));
  WriteCommand(dispatch);
  std::fputs(": ", out_);
  WriteEffect(dispatch);
  std::fputc('\n', out_);
  ++lines_;
}

// The token as stored, control bytes escaped, then its numbers.
void ExplainPrinter::WriteCommand(const Dispatch& dispatch) {
  const std::size_t stored = std::min<std::uint64_t>(dispatch.tokenLength, 255);
  for (std::size_t i = 0; i < stored; ++i) {
    const auto byte = static_cast<unsigned char>((*dispatch.token)[i]);
    if (byte < 32 || byte == 127) {
      std::fprintf(out_, "\\x%02X", byte);
    } else {
      std::fputc(byte, out_);
    }
  }
  if (dispatch.tokenLength > stored) std::fputs("...", out_);
  for (int i = 0; i < dispatch.numberCount; ++i) {
    const NumberRead& number = dispatch.numbers[static_cast<std::size_t>(i)];
    std::fprintf(out_, number.read ? " %d" : " (%d)", number.value);
  }
}

void ExplainPrinter::WriteEffect(const Dispatch& dispatch) {
  const detail::TurtleState& from = dispatch.before;
  const detail::TurtleState& to = dispatch.after;
  switch (dispatch.effect) {
    case Effect::kTurn:
      std::fprintf(out_, turn_, to.heading);
      return;
    case Effect::kPenDown:
      std::fprintf(out_, penDown_, dispatch.penWidth);
      return;
    case Effect::kPenUp:
      std::fputs(penUp_, out_);
      return;
    case Effect::kColour:
      std::fprintf(out_, colour_, dispatch.colour[0], dispatch.colour[1], dispatch.colour[2]);
      return;
    case Effect::kLine:
    case Effect::kMove:
      std::fprintf(out_, dispatch.effect == Effect::kLine ? line_ : move_, OnSurfaceX(from.x),
                   OnSurfaceY(from.y), OnSurfaceX(to.x), OnSurfaceY(to.y));
      return;
    case Effect::kNothing:
      break;
  }
  std::fputs(nothing_, out_);
}

}  // namespace zelva::check
