#include "check/explain_printer.h"

#include "check/messages.h"
#include "common/escaped_text.h"

namespace zelva::check {

ExplainPrinter::ExplainPrinter(std::string fileName, std::FILE* out)
    : file_(EscapedText(fileName)),
      out_(out),
      turn_(Tr("turn to heading %d")),
      penDown_(Tr("pen down, width %d")),
      penUp_(Tr("pen up")),
      colour_(Tr("colour %d, %d, %d")),
      line_(Tr("line from (%d, %d) to (%d, %d)")),
      move_(Tr("move without drawing from (%d, %d) to (%d, %d)")),
      nothing_(Tr("not a command: nothing happens")) {}

void ExplainPrinter::OnLine(const ExplainLine& line) {
  std::fprintf(out_, "%s:%llu:%llu: ", file_.c_str(), static_cast<unsigned long long>(line.at.line),
               static_cast<unsigned long long>(line.at.column));
  WriteCommand(line);
  std::fputs(": ", out_);
  WriteEffect(line);
  std::fputc('\n', out_);
}

// The token as stored, escaped for the terminal, then its numbers.
void ExplainPrinter::WriteCommand(const ExplainLine& line) {
  std::fputs(EscapedText(line.token).c_str(), out_);
  if (line.tokenCut) std::fputs("...", out_);
  for (int i = 0; i < line.numberCount; ++i) {
    const ExplainLine::Number& number = line.numbers[static_cast<std::size_t>(i)];
    std::fprintf(out_, number.read ? " %d" : " (%d)", number.value);
  }
}

void ExplainPrinter::WriteEffect(const ExplainLine& line) {
  switch (line.effect) {
    case Effect::kTurn:
      std::fprintf(out_, turn_, line.heading);
      return;
    case Effect::kPenDown:
      std::fprintf(out_, penDown_, line.penWidth);
      return;
    case Effect::kPenUp:
      std::fputs(penUp_, out_);
      return;
    case Effect::kColour:
      std::fprintf(out_, colour_, line.colour[0], line.colour[1], line.colour[2]);
      return;
    case Effect::kLine:
    case Effect::kMove:
      std::fprintf(out_, line.effect == Effect::kLine ? line_ : move_, line.from.x, line.from.y,
                   line.to.x, line.to.y);
      return;
    case Effect::kNothing:
      break;
  }
  std::fputs(nothing_, out_);
}

}  // namespace zelva::check
