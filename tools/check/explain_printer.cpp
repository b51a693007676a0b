#include "check/explain_printer.h"

#include <algorithm>
#include <cinttypes>

#include "check/diagnostics.h"
#include "check/messages.h"

namespace zelva::check {
namespace {

constexpr std::int32_t kCentre = 350;

std::int32_t OnSurface(std::int32_t offset) {
  return detail::WrappingAdd(offset, kCentre);
}

std::string CommandAsRead(const Dispatch& dispatch) {
  const std::size_t stored = std::min<std::uint64_t>(dispatch.tokenLength, 255);
  std::string text = Quoted({dispatch.token->data(), stored}, dispatch.tokenLength > 255);
  text = text.substr(1, text.size() - 2);  // the token stands alone: no quotes
  for (int i = 0; i < dispatch.numberCount; ++i) {
    const NumberRead& number = dispatch.numbers[static_cast<std::size_t>(i)];
    text += number.read ? Format(" %d", number.value) : Format(" (%d)", number.value);
  }
  return text;
}

}  // namespace

std::string ExplainPrinter::Effect(const Dispatch& dispatch) const {
  const detail::TurtleState& from = dispatch.before;
  const detail::TurtleState& to = dispatch.after;
  switch (dispatch.effect) {
    case Effect::kTurn:
      return Format(Tr("turn to heading %d"), to.heading);
    case Effect::kPenDown:
      return Format(Tr("pen down, width %d"), dispatch.penWidth);
    case Effect::kPenUp:
      return Tr("pen up");
    case Effect::kColour:
      return Format(Tr("colour %d, %d, %d"), dispatch.colour[0], dispatch.colour[1],
                    dispatch.colour[2]);
    case Effect::kLine:
      return Format(Tr("line from (%d, %d) to (%d, %d)"), OnSurface(from.x), OnSurface(from.y),
                    OnSurface(to.x), OnSurface(to.y));
    case Effect::kMove:
      return Format(Tr("move without drawing from (%d, %d) to (%d, %d)"), OnSurface(from.x),
                    OnSurface(from.y), OnSurface(to.x), OnSurface(to.y));
    case Effect::kNothing:
      break;
  }
  return Tr("no command: nothing happens");
}

void ExplainPrinter::OnDispatch(const Dispatch& dispatch) {
  const SourcePosition& at = dispatch.Place().at;
  std::fprintf(out_, "%s:%" PRIu64 ":%" PRIu64 ": %s: %s\n", file_.c_str(), at.line, at.column,
               CommandAsRead(dispatch).c_str(), Effect(dispatch).c_str());
}

}  // namespace zelva::check
