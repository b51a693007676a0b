/*
 * Turns findings and explained dispatches into text in the chosen language. CheckLines takes each
 * kept remark through Line to Worded, which looks up the message and has Filled put the typed
 * arguments in; PrintedCheckLine then sets the file name, position and kind around one line.
 * ExplainWords takes a separate path, appending to the caller's string from formats it looked up
 * beforehand. Format and AppendFormatted hand their formats to printf, so a translation used there
 * must keep the conversions' types and order.
 */
#include "learner/wording.h"

#include <algorithm>
#include <cinttypes>
#include <cstdarg>
#include <cstdio>

#include "common/escaped_text.h"
#include "learner/invisible_characters.h"
#include "learner/utf8_text.h"

namespace zelva::learner {
namespace {

// The argument's type, not the conversion's letter, decides what is written; `spec` matters only
// for a number, where it picks the width.
std::string Converted(std::string_view spec, const Argument& argument, const Language& language) {
  switch (argument.type) {
    case Argument::Type::kLetter:
      return std::string(1, static_cast<char>(argument.number));
    case Argument::Type::kText:
      return argument.text;
    case Argument::Type::kQuoted:
      return Quoted(argument.text, argument.cut, language);
    case Argument::Type::kMessage:
      return language.Message(argument.message);
    case Argument::Type::kNumber:
      break;
  }
  if (spec == "%llu") return Format("%llu", static_cast<unsigned long long>(argument.number));
  if (spec == "%lld") return Format("%lld", static_cast<long long>(argument.number));
  return Format("%d", static_cast<int>(argument.number));
}

// printf's work for the arguments of one message: each conversion takes the
// next argument, "%%" stands for "%".
std::string Filled(std::string_view format, const Argument* arguments, std::size_t count,
                   const Language& language) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    // The search starts after the '%', so "%llu" ends at its 'u' and "%%" at the second '%'. A '%'
    // with no such end drops the rest of the format.
    const std::size_t end = format.find_first_of("%dcsu", i + 1);
    if (end == std::string_view::npos) break;
    const std::string_view spec = format.substr(i, end - i + 1);
    if (spec == "%%") {
      // A conversion with no argument left is dropped from the text, where printf would read a
      // missing argument.
      out += '%';
    } else if (next < count) {
      out += Converted(spec, arguments[next++], language);
    }
    i = end;
  }
  return out;
}

// The members are set by position, so this must follow the order in which CheckLine declares them.
// The untranslated message serves as the id.
CheckLine Line(CheckLine::Severity severity, const Remark& remark, const char* kind,
               const Language& language) {
  return {severity, true, remark.at, kind, remark.message, Worded(remark, language)};
}

// Returns a format, not finished text: both forms take the count first and the kind's name second.
const char* NotShown(const Language& language, std::uint64_t more) {
  return language.Plural("%llu more [%s] warning is not shown.",
                         "%llu more [%s] warnings are not shown.", more);
}

// Formats one effect into `out`: the formats are the catalogue's, so their
// arguments are given as each names them.
template <typename... Numbers>
void AppendFormatted(std::string& out, const char* format, Numbers... numbers) {
  char text[256];
  const int size = std::snprintf(text, sizeof text, format, numbers...);
  if (size < 0) return;
  // snprintf returns the full length without the NUL, so 255 characters still fit and 256 need the
  // longer string, which has one byte more for the NUL.
  if (static_cast<std::size_t>(size) < sizeof text) {
    out.append(text, static_cast<std::size_t>(size));
  } else {
    std::string longer(static_cast<std::size_t>(size) + 1, '\0');
    std::snprintf(longer.data(), longer.size(), format, numbers...);
    out.append(longer.data(), static_cast<std::size_t>(size));
  }
}

void AppendNumber(std::string& out, std::int32_t value) {
  // The longest value, -2147483648, takes 11 characters and a NUL, so the size needs no check.
  char text[16];
  const int size = std::snprintf(text, sizeof text, "%d", value);
  out.append(text, static_cast<std::size_t>(size));
}

}  // namespace

// Most messages fit the buffer on the stack, so that one formatting pass is
// enough; a longer one is formatted again into its string.
std::string Format(const char* format, ...) {
  char shortText[256];
  std::va_list args;
  va_start(args, format);
  std::va_list again;
  // The first pass uses `args` up, so a second one needs its own copy, made before it.
  va_copy(again, args);
  const int size = std::vsnprintf(shortText, sizeof shortText, format, args);
  va_end(args);
  std::string text;
  if (size > 0 && static_cast<std::size_t>(size) < sizeof shortText) {
    text.assign(shortText, static_cast<std::size_t>(size));
  } else if (size > 0) {
    text.resize(static_cast<std::size_t>(size));
    // The NUL lands on the string's own terminator, hence the size plus one. A failed or empty
    // formatting leaves `text` empty.
    std::vsnprintf(text.data(), text.size() + 1, format, again);
  }
  va_end(again);
  return text;
}

std::string Quoted(std::string_view text, bool cut, const Language& language) {
  // The half character must go before the loop, which would otherwise escape it as a stray byte:
  // "š" cut after its first byte loses that byte.
  if (cut) text.remove_suffix(CutCharacterLength(text));
  std::string quoted = "'";
  for (std::size_t i = 0; i < text.size();) {
    const std::string_view rest = text.substr(i);
    // Each branch moves `i` by the bytes it used. Invisible characters are tested first, so that
    // they are named rather than escaped.
    if (const InvisibleCharacter invisible = InvisibleAt(rest); invisible.name) {
      quoted += '<';
      quoted += language.Message(invisible.name);
      quoted += '>';
      i += invisible.length;
    } else {
      i += common::AppendEscapedCharacter(rest, quoted);
    }
  }
  return quoted + (cut ? "...'" : "'");
}

// The leading formatArguments build the format that the other arguments then fill. With one of
// them, "%s: %%d" and the arguments "x" and 5 become "x: %d", then "x: 5". Text put in by the
// first pass is therefore read as format by the second.
std::string Worded(const Remark& remark, const Language& language) {
  const std::vector<Argument>& arguments = remark.arguments;
  const std::size_t first = std::min(remark.formatArguments, arguments.size());
  std::string format = language.Message(remark.message);
  if (first > 0) format = Filled(format, arguments.data(), first, language);
  return Filled(format, arguments.data() + first, arguments.size() - first, language);
}

std::vector<CheckLine> CheckLines(const FindingList& findings, const Language& language) {
  std::vector<CheckLine> lines;
  for (const Finding& finding : findings.Kept()) {
    lines.push_back(Line(CheckLine::Severity::kWarning, finding.warning, KindName(finding.kind), language));
    for (const Remark& note : finding.notes) lines.push_back(Line(CheckLine::Severity::kNote, note, "", language));
  }
  for (std::size_t i = 0; i < kWarningKindCount; ++i) {
    const auto kind = static_cast<WarningKind>(i);
    // Skipping kinds at or under the limit also keeps the unsigned subtraction below from
    // wrapping. With a limit of 5, 7 found warnings give "2 more".
    if (findings.CountOf(kind) <= FindingList::kShownPerKind) continue;
    const std::uint64_t more = findings.CountOf(kind) - FindingList::kShownPerKind;
    CheckLine& line = lines.emplace_back();
    line.severity = CheckLine::Severity::kNote;
    line.placed = false;
    // Asking with a fixed 1 in English keeps the id the same for every count and language.
    line.id = NotShown(English(), 1);
    line.message = Format(NotShown(language, more), static_cast<unsigned long long>(more), KindName(kind));
  }
  return lines;
}

std::string PrintedCheckLine(std::string_view fileName, const CheckLine& line) {
  std::string printed(fileName);
  if (line.placed) printed += Format(":%" PRIu64 ":%" PRIu64, line.at.line, line.at.column);
  printed += line.severity == CheckLine::Severity::kWarning ? ": warning: " : ": note: ";
  printed += line.message;
  if (line.severity == CheckLine::Severity::kWarning) printed += Format(" [%s]", line.kind);
  return printed;
}

// The members keep the pointers they are given, not copies, so the language's texts must stay
// valid as long as this object is used.
ExplainWords::ExplainWords(const Language& language)
    : turn_(language.Message(Marked("turn to heading %d"))),
      penDown_(language.Message(Marked("pen down, width %d"))),
      penUp_(language.Message(Marked("pen up"))),
      colour_(language.Message(Marked("colour %d, %d, %d"))),
      line_(language.Message(Marked("line from (%d, %d) to (%d, %d)"))),
      move_(language.Message(Marked("move without drawing from (%d, %d) to (%d, %d)"))),
      notCommand_(language.Message(Marked("not a command: nothing happens"))),
      nothing_(language.Message(
          Marked("There are no commands in this script, so there is nothing to explain."))) {}

// Adds to `out` without clearing it and without a newline. Numbers 10, read, and 20, kept from
// before, come out as " 10 (20)".
void ExplainWords::AppendLine(std::string& out, const ExplainLine& line) const {
  std::string_view token = line.token;
  if (line.tokenCut) token.remove_suffix(CutCharacterLength(token));
  for (std::size_t i = 0; i < token.size();)
    i += common::AppendEscapedCharacter(token.substr(i), out);
  if (line.tokenCut) out += "...";
  for (int i = 0; i < line.numberCount; ++i) {
    const ExplainLine::Number& number = line.numbers[static_cast<std::size_t>(i)];
    out += number.read ? " " : " (";
    AppendNumber(out, number.value);
    if (!number.read) out += ')';
  }
  out += ": ";
  AppendEffect(out, line);
}

void ExplainWords::AppendEffect(std::string& out, const ExplainLine& line) const {
  switch (line.effect) {
    case Effect::kTurn:
      AppendFormatted(out, turn_, line.heading);
      return;
    case Effect::kPenDown:
      AppendFormatted(out, penDown_, line.penWidth);
      return;
    case Effect::kPenUp:
      out += penUp_;
      return;
    case Effect::kColour:
      AppendFormatted(out, colour_, line.colour[0], line.colour[1], line.colour[2]);
      return;
    case Effect::kLine:
    case Effect::kMove:
      // Both formats take the same four coordinates in the same order, so one call serves either.
      AppendFormatted(out, line.effect == Effect::kLine ? line_ : move_, line.from.x, line.from.y,
                      line.to.x, line.to.y);
      return;
    case Effect::kNothing:
      break;
  }
  // Reached only by an effect that did not return above.
  out += notCommand_;
}

}  // namespace zelva::learner
