/*
 * Turns what zelva reads from a script into warnings and notes for a learner. OnDispatch takes one
 * command at a time, in script order: it checks the name or extra text first, then the move, the
 * pen and the numbers, and stores the command and its number for the next call to compare with.
 * Facts that make sense only for the whole script, such as the first move and whether a line was
 * drawn, gather in members until OnEnd judges them together with the text left unread. Findings go
 * to the shared diagnostics, whose running total also decides one of the final warnings.
 */
#include "check/script_checker.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

#include "canvas/picture_size.h"
#include "check/command_names.h"
#include "check/messages.h"

namespace zelva::check {
namespace {

// The replay measures the turtle's offsets from the picture's centre.
constexpr std::int32_t kCentreX = kPictureSize.width / 2;
constexpr std::int32_t kCentreY = kPictureSize.height / 2;
// The off-picture warning names one range of coordinates for both axes.
static_assert(kPictureSize.width == kPictureSize.height);

std::string_view TokenText(const Dispatch& dispatch) {
  // tokenLength may count more bytes than are looked at here, so the view stops at 255. It borrows
  // the token's own bytes and must not outlive them.
  const std::size_t stored = std::min<std::uint64_t>(dispatch.tokenLength, 255);
  return {dispatch.token->data(), stored};
}

// Long enough to recognise, short enough to keep a warning on one line.
std::string QuotedToken(const Dispatch& dispatch) {
  constexpr std::size_t kShown = 40;
  const std::string_view token = TokenText(dispatch);
  return Quoted(token.substr(0, kShown), dispatch.tokenLength > kShown);
}

std::size_t NumbersTaken(char command) {
  return command == 'c' ? 3 : 1;
}

bool OnPicture(std::int32_t offset, std::int32_t centre, std::int32_t size) {
  // The sum is made in 64 bits because an offset near the 32-bit limit would overflow when the
  // centre is added. The last coordinate on the picture is size - 1.
  const std::int64_t at = static_cast<std::int64_t>(offset) + centre;
  return at >= 0 && at < size;
}

// The leading run of letters of a piece of script text.
std::string_view LeadingWord(std::string_view text) {
  const auto end = std::find_if(text.begin(), text.end(), [](char c) {
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
  });
  return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

bool HoldsBlockOrVariable(std::string_view text) {
  return text.find_first_of("[]:=") != std::string_view::npos;
}

const char* ComponentName(std::size_t index) {
  switch (index) {
    case 0:
      return Tr("red");
    case 1:
      return Tr("green");
    default:
      return Tr("blue");
  }
}

bool IsDigitByte(unsigned char byte) {
  return byte >= '0' && byte <= '9';
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return IsDigitByte(static_cast<unsigned char>(c));
  });
}

// "0, 0, 255" for the "0 0 255" of a number whose commas are missing.
std::string WithCommas(std::string_view text) {
  std::string out;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      // A blank is only remembered here and turns into ", " when another character follows. A run
      // of blanks therefore gives one comma, and blanks at either end give none.
      blank = true;
      continue;
    }
    if (blank && !out.empty()) out += ", ";
    blank = false;
    out += c;
  }
  return out;
}

std::string Trimmed(std::string_view text) {
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// Where the character at `offset` of a text that starts at `at` stands.
SourcePosition PositionIn(SourcePosition at, std::string_view text, std::size_t offset) {
  // Steps over the text byte by byte, so columns count bytes. Starting at 2:5 with "ab\nc" and
  // offset 3, it passes 2:6 and 2:7, and the line break leads to 3:1.
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    at.column = text[i] == '\n' ? 1 : at.column + 1;
    at.line += text[i] == '\n' ? 1u : 0u;
  }
  return at;
}

// An example of a command with its number, for notes.
const char* ExampleOf(char command) {
  switch (command) {
    case 'f':
      return "f(100)";
    case 'l':
      return "l(90)";
    case 'r':
      return "r(90)";
    default:
      return "p(1)";
  }
}

struct Advice {
  std::string warning;
  std::string note;  // empty when there is nothing to add
};

// The first explanation that fits wins. `command` must not be a command letter itself, or the test
// for capitals would call a small letter a capital. That test lowers the unsigned byte in `first`,
// because std::tolower does not accept a negative char.
Advice UnknownNameAdvice(const Dispatch& dispatch, char command) {
  const std::string token = QuotedToken(dispatch);
  const auto first = static_cast<unsigned char>(command);
  if (const KnownName* known = FindKnownName(TokenText(dispatch))) {
    return {Format(Tr("%s is not a zelva command, so nothing happens."), token.c_str()),
            Tr(known->spelling)};
  }
  if (IsCommandLetter(static_cast<char>(std::tolower(first)))) {
    return {Format(Tr("%s is not a command, so nothing happens. A capital letter is not the same "
                      "as a small one."),
                   token.c_str()),
            Format(Tr("Write a small '%c'."), std::tolower(first))};
  }
  if (std::isdigit(first) || command == '-' || command == '+') {
    return {Format(Tr("The number %s has no command in front of it, so nothing happens."),
                   token.c_str()),
            ""};
  }
  return {Format(Tr("%s is not a command, so nothing happens."), token.c_str()),
          Tr("zelva knows only f, l, r, p and c.")};
}

}  // namespace

void ScriptChecker::OnDispatch(const Dispatch& dispatch) {
  const char command = (*dispatch.token)[0];
  ++dispatches_;
  // What is left of a number cut short is already explained with the number.
  if (!dispatch.leftover) {
    if (dispatch.sameCommand) {
      CheckExtraText(dispatch, command);
    } else {
      CheckName(dispatch, command);
    }
  }
  // The effect counts even for a leftover: its name needs no further warning, but it can still
  // move the turtle or change the pen.
  if (dispatch.effect == Effect::kLine || dispatch.effect == Effect::kMove) CheckMove(dispatch);
  if (dispatch.effect == Effect::kPenDown || dispatch.effect == Effect::kPenUp) NotePen(dispatch);
  if (IsCommandLetter(command)) {
    CheckNumbers(dispatch, command);
    // Stored after the checks above, which still need the earlier command. Bytes that are no
    // command leave both members alone, so when the "5" of "f(50,5)" is dispatched, f and 50 are
    // still here.
    previousCommand_ = command;
    if (dispatch.numberCount > 0) previousValue_ = dispatch.numbers[0].value;
  }
  // The numbers of an unknown command stay its own until the next ")".
  if (!dispatch.sameCommand) previousUnknown_ = !IsCommandLetter(command);
}

void ScriptChecker::CheckName(const Dispatch& dispatch, char command) {
  // A plain one-letter command hides nothing and comes from no other language.
  if (dispatch.tokenLength == 1 && IsCommandLetter(command)) return;
  // Each check reports whether it warned, and the first that did ends the chain, so one name gets
  // one explanation. The two at the end divide the names by whether the first byte is a command
  // letter.
  if (CheckOtherLanguage(dispatch, command)) return;
  if (CheckHiddenName(dispatch, command)) return;
  if (!IsCommandLetter(command)) {
    CheckUnknownName(dispatch, command);
  } else {
    CheckKnownName(dispatch, command);
  }
}

bool ScriptChecker::CheckOtherLanguage(const Dispatch& dispatch, char command) {
  const std::string_view text = dispatch.Place().source.text.View();
  const std::string_view word = LeadingWord(text);
  if (!IsOtherLanguageWord(word) && !HoldsBlockOrVariable(text)) return false;
  const std::string shown = word.empty() ? Quoted(text.substr(0, 1)) : Quoted(word);
  diagnostics_.Warn(WarningKind::kOtherLanguage, dispatch.Place().at,
                    Format(Tr("%s comes from another language. zelva has no loops, blocks or "
                              "variables, so it reads %s here. %s"),
                           shown.c_str(), QuotedToken(dispatch).c_str(),
                           MeaningOf(command).c_str()));
  diagnostics_.Note(Tr("Write every command out, one after another, for example "
                       "f(100) r(90) f(100) r(90)."));
  return true;
}

bool ScriptChecker::CheckHiddenName(const Dispatch& dispatch, char command) {
  const TokenSource& source = dispatch.Place().source;
  if (source.name.Empty() || source.name.View().size() == TokenText(dispatch).size()) return false;
  // `command` is the first byte of the whole token and decides what zelva does; `meant` is the
  // first byte of the name inside it. With a token ";f" they are ';' and 'f', so what stands in
  // front changes the meaning.
  const char meant = source.name.View()[0];
  const bool changesMeaning = IsCommandLetter(meant) && meant != command;
  if (!source.punctuationBeforeName && !source.lineBreakBeforeName && !changesMeaning) return false;
  std::string_view text = source.text.View();
  // The name ends the token's text, unless the text was cut before it.
  if (!source.text.Cut()) {
    // With text of nothing but blanks, npos + 1 wraps to 0 and leaves an empty view. The min below
    // keeps remove_suffix within the text, since taking off more than it holds is undefined.
    text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
    text.remove_suffix(std::min(text.size(), source.name.View().size()));
  }
  // The warning quotes the first line of what comes before the name. From "# square\nf" with the
  // name f, the text is now "# square\n" and `before` is "# square"; being shorter, it is quoted
  // as cut.
  const std::string_view before = text.substr(0, std::min(text.find('\n'), text.size()));
  diagnostics_.Warn(WarningKind::kHiddenCommand, dispatch.Place().at,
                    Format(Tr("zelva reads %s and the command %s together as one name, %s. %s"),
                           Quoted(before, before.size() < text.size() || source.text.Cut()).c_str(),
                           Quoted(source.name.View()).c_str(), QuotedToken(dispatch).c_str(),
                           MeaningOf(command).c_str()));
  NoteWhatHidesTheName(dispatch.Place());
  return true;
}

void ScriptChecker::NoteWhatHidesTheName(const DispatchPlace& place) {
  const std::string_view text = place.source.text.View();
  // The three bytes are called a byte-order mark only at 1:1, the start of the file. Each outcome
  // below gives one note and ends, so the first cause found is the one told.
  const bool atStart = place.at.line == 1 && place.at.column == 1;
  if (atStart && text.substr(0, 3) == "\xEF\xBB\xBF") {
    diagnostics_.Note(Tr("The file starts with an invisible mark (a byte-order mark). Save it as "
                         "UTF-8 without BOM."));
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const InvisibleCharacter invisible = InvisibleAt(text.substr(i));
    if (invisible.name == nullptr || text[i] == '\t') continue;
    const SourcePosition at = PositionIn(place.at, text, i);
    diagnostics_.Note(at, Format(Tr("Here, at %llu:%llu, is an invisible character (%s). It looks "
                                    "like a space, but it is not one. Delete it and type a "
                                    "normal space."),
                                 static_cast<unsigned long long>(at.line),
                                 static_cast<unsigned long long>(at.column), Tr(invisible.name)));
    return;
  }
  if (text[0] == '#' || text.substr(0, 2) == "//") {
    diagnostics_.Note(Tr("zelva has no comments. Remove the comment."));
  } else if (text[0] == ';') {
    diagnostics_.Note(Tr("zelva needs no ';'. Put only spaces between commands."));
  } else {
    diagnostics_.Note(Tr("Only spaces may stand between a ')' and the next command."));
  }
}

void ScriptChecker::CheckUnknownName(const Dispatch& dispatch, char command) {
  const Advice advice = UnknownNameAdvice(dispatch, command);
  diagnostics_.Warn(WarningKind::kUnknownCommand, dispatch.Place().at, advice.warning);
  if (!advice.note.empty()) diagnostics_.Note(advice.note);
  diagnostics_.Note(Tr("The numbers after it do nothing either."));
}

void ScriptChecker::CheckKnownName(const Dispatch& dispatch, char command) {
  if (dispatch.tokenLength == 1) return;  // the plain one-letter name
  const KnownName* known = FindKnownName(TokenText(dispatch));
  // A listed name that means what its first letter does works as the learner hoped, and an
  // unlisted word gives no hint of another meaning, so both pass without a warning.
  if (known == nullptr || known->meaning == command) return;
  diagnostics_.Warn(WarningKind::kNameReadAs, dispatch.Place().at,
                    Format(Tr("zelva looks only at the first letter of %s. %s"),
                           QuotedToken(dispatch).c_str(), MeaningOf(command).c_str()));
  diagnostics_.Note(Tr(known->spelling));
}

void ScriptChecker::CheckExtraText(const Dispatch& dispatch, char command) {
  if (previousUnknown_ || previousCommand_ == 0) return;  // told with the unknown name
  if (CheckDecimalComma(dispatch)) return;
  const bool colour = NumbersTaken(previousCommand_) == 3;
  // For a command with one number the format is made in two passes. The inner Format fills in the
  // letter and leaves each "%%s" as "%s" for the outer one, which puts in the token and its
  // meaning. The inner string lives until the whole statement ends, so its c_str() stays valid for
  // the outer call.
  diagnostics_.Warn(
      WarningKind::kExtraText, dispatch.Place().at,
      Format(colour ? Tr("c takes only three numbers, so zelva reads the extra %s as a new "
                         "command. %s")
                    : Format(Tr("%c takes only one number, so zelva reads the extra %%s as a new "
                                "command. %%s"),
                             previousCommand_)
                          .c_str(),
             QuotedToken(dispatch).c_str(), MeaningOf(command).c_str()));
  diagnostics_.Note(colour ? Tr("Write three numbers: red, green and blue, for example "
                                "c(255, 0, 0).")
                           : Format(Tr("Write one number, for example %s."),
                                    ExampleOf(previousCommand_)));
}

// "f(50,5)": a decimal comma, as Czech writes numbers, where zelva sees two.
bool ScriptChecker::CheckDecimalComma(const Dispatch& dispatch) {
  const DispatchPlace& place = dispatch.Place();
  // `before` holds the two bytes in front of the token. In "f(50,5)" the token is "5" and `before`
  // is '0' and ',', so it matches, and the warning goes one column back, to the comma. c is left
  // out because commas belong between its numbers.
  if (NumbersTaken(previousCommand_) != 1 || place.before[1] != ',' ||
      !IsDigitByte(place.before[0]) || !AllDigits(TokenText(dispatch))) {
    return false;
  }
  WarnDecimalComma({place.at.line, place.at.column - 1}, std::string(TokenText(dispatch)));
  return true;
}

// "f(50,5)" as the last command: its ")" ends the reading before the digits
// after the comma are read at all, so they are what is left unread.
bool ScriptChecker::CheckUnreadDecimalComma(const ReadingEnd& end, std::string_view unread) {
  // With digits alone, find_first_not_of gives npos, which min turns into the full length. For
  // "5)" the count is 1 and the rest is ")"; anything but blanks after that ")" makes the match
  // fail.
  const std::size_t digits = std::min(unread.find_first_not_of("0123456789"), unread.size());
  if (NumbersTaken(previousCommand_) != 1 || end.unreadBefore[1] != ',' ||
      !IsDigitByte(end.unreadBefore[0]) || digits == 0 || Trimmed(unread.substr(digits)) != ")") {
    return false;
  }
  WarnDecimalComma({end.unreadAt.line, end.unreadAt.column - 1}, std::string(unread.substr(0, digits)));
  return true;
}

void ScriptChecker::WarnDecimalComma(SourcePosition comma, const std::string& digits) {
  // previousValue_ is the part before the comma and previousCommand_ the command that took it, so
  // this must run before either is replaced. For "f(50,5)" the text says that 50,5 becomes 50.
  diagnostics_.Warn(WarningKind::kNumberCut, comma,
                    Format(Tr("zelva takes only whole numbers. %d,%s becomes %d, and the %s after "
                              "the comma is not a command, so it does nothing."),
                           previousValue_, digits.c_str(), previousValue_, digits.c_str()));
  diagnostics_.Note(Format(Tr("Write a whole number without a comma, for example %c(%d)."),
                           previousCommand_, previousValue_));
}

void ScriptChecker::CheckNumbers(const Dispatch& dispatch, char command) {
  // One number with blanks in it also leaves later numbers unread, so going on would report the
  // same mistake again as a missing number.
  if (command == 'c' && CheckMissingCommas(dispatch)) return;
  bool missingTold = false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(dispatch.numberCount); ++i) {
    const NumberRead& number = dispatch.numbers[i];
    if (!number.read) {
      // Only the first missing number is told: for "c()" that is red, and green and blue would
      // repeat it. An unread number also skips the text and range checks below.
      if (!missingTold) CheckMissingNumber(dispatch, command, i);
      missingTold = true;
      continue;
    }
    CheckNumberText(dispatch, i, command);
    if (command == 'c') CheckColourRange(dispatch, i);
  }
}

// "c(0 0 255)": blanks where commas belong make one number of three.
bool ScriptChecker::CheckMissingCommas(const Dispatch& dispatch) {
  const auto& numbers = dispatch.numbers;
  if (!numbers[0].read || numbers[2].read) return false;  // checked cheaply, before placing
  // The third number is known to be unread, so the blanks can only sit in the first two. In
  // "c(255, 0 0)" it is the second one, and the note suggests "0, 0" for that part.
  for (std::size_t i = 0; i < 2; ++i) {
    const NumberPlace& place = dispatch.Place().numbers[i];
    if (!numbers[i].read || !place.blankInside) continue;
    const std::string written = Trimmed(place.source.View());
    diagnostics_.Warn(WarningKind::kMissingCommas, place.at,
                      Format(Tr("The commas are missing, so zelva reads %s as one number, and c "
                                "gets too few numbers."),
                             Quoted(written, place.source.Cut()).c_str()));
    diagnostics_.Note(
        Format(Tr("Put commas between the numbers: %s."), WithCommas(written).c_str()));
    return true;
  }
  return false;
}

void ScriptChecker::CheckMissingNumber(const Dispatch& dispatch, char command, std::size_t index) {
  const NumberRead& number = dispatch.numbers[index];
  // `value` is filled in even when no number was read: it is what zelva uses instead, the earlier
  // number or, for red and green, the earlier colour's.
  if (command != 'c') {
    diagnostics_.Warn(WarningKind::kMissingNumber, dispatch.Place().at,
                      Format(Tr("%c has no number here, so zelva uses the number it read "
                                "before, %d."),
                             command, number.value));
  } else if (index < 2) {
    diagnostics_.Warn(WarningKind::kMissingNumber, dispatch.Place().at,
                      Format(Tr("c needs three numbers, but %s is missing. It stays %d, as in "
                                "the colour before."),
                             ComponentName(index), number.value));
  } else {
    diagnostics_.Warn(WarningKind::kMissingNumber, dispatch.Place().at,
                      Tr("c needs three numbers, but blue is missing. Blue becomes 0."));
  }
  // The byte that stopped the reading matters only if it came before the command's ')'. "f(x)"
  // stops at 'x' and gets the note on variables; a '#' there is quoted as no number.
  if (number.stoppedInWord && !number.crossedCommandEnd) {
    const char stop = static_cast<char>(number.stopByte);
    diagnostics_.Note(std::isalpha(number.stopByte) || stop == ':'
                          ? Tr("zelva has no variables. Write the number itself, for example "
                               "f(100).")
                          : Format(Tr("%s is not a number. zelva reads it as the next command."),
                                   Quoted(std::string_view(&stop, 1)).c_str()));
  }
}

void ScriptChecker::CheckNumberText(const Dispatch& dispatch, std::size_t index, char command) {
  const NumberRead& number = dispatch.numbers[index];
  const bool cut = number.stoppedInWord && !number.crossedCommandEnd;
  // Place() costs a walk through the script, so numbers that need no text leave before it is
  // called.
  if (!number.MayNeedText() && !cut) return;
  const NumberPlace& place = dispatch.Place().numbers[index];
  const NumberText& text = place.text;
  const auto written = [&text] { return Quoted(text.Text().View(), text.Text().Cut()); };
  if (text.Wraps()) {
    diagnostics_.Warn(WarningKind::kWraps, place.at,
                      Format(Tr("%s is too big for zelva. It turns into %d."), written().c_str(),
                             number.value));
  } else if (text.OctalChangesValue()) {
    diagnostics_.Warn(WarningKind::kOctal, place.at,
                      Format(Tr("A 0 at the front changes the number: zelva reads %s as %d."),
                             written().c_str(), number.value));
    diagnostics_.Note(Tr("Leave out the 0 at the front."));
  }
  if (!cut) return;
  const char stop = static_cast<char>(number.stopByte);
  diagnostics_.Warn(WarningKind::kNumberCut, place.stopAt,
                    Format(Tr("The number stops at %s. %c uses %d, and the rest is read as a new "
                              "command."),
                           Quoted(std::string_view(&stop, 1)).c_str(), command, number.value));
  if (stop == '.' || stop == ',') {
    diagnostics_.Note(Format(Tr("zelva takes only whole numbers. Write one, for example %c(%d)."),
                             command, number.value));
  } else if (stop == '8' || stop == '9') {
    // A decimal number would have taken the 8 or 9, so stopping at one means that a leading 0 made
    // it octal: "018" is read as 1 and stops at the 8.
    diagnostics_.Note(Tr("A number with a 0 at the front cannot have the digits 8 or 9. Leave "
                         "out the 0 at the front."));
  } else if (IsCommandLetter(stop)) {
    diagnostics_.Note(Tr("Is a ')' missing here?"));
  }
}

void ScriptChecker::CheckColourRange(const Dispatch& dispatch, std::size_t index) {
  const NumberRead& number = dispatch.numbers[index];
  // Both ends belong to the range: 255 passes, 300 becomes 255 and -5 becomes 0.
  if (number.value >= 0 && number.value <= 255) return;
  diagnostics_.Warn(WarningKind::kColourRange, dispatch.Place().numbers[index].at,
                    Format(Tr("Colour numbers go from 0 to 255, so %d becomes %d."), number.value,
                           std::clamp(number.value, 0, 255)));
}

void ScriptChecker::CheckMove(const Dispatch& dispatch) {
  // Kept whether or not the move draws, because CheckNothingDrawn needs a place to point at when
  // no move did.
  if (!firstMove_) firstMove_ = dispatch.Place().at;
  lineDrawn_ = lineDrawn_ || dispatch.effect == Effect::kLine;
  // The flag is tested before `after` is read, since WantsTurtle answers false once it is set and
  // the turtle's place need not be kept up to date any longer. The one warning goes to the first
  // move that ends outside.
  if (!offPictureReported_ && (!OnPicture(dispatch.after.x, kCentreX, kPictureSize.width) ||
                               !OnPicture(dispatch.after.y, kCentreY, kPictureSize.height))) {
    offPictureReported_ = true;
    diagnostics_.Warn(WarningKind::kOffPicture, dispatch.Place().at,
                      Format(Tr("This move goes off the picture. It ends at (%lld, %lld), but the "
                                "picture goes only from 0 to %d."),
                             static_cast<long long>(dispatch.after.x) + kCentreX,
                             static_cast<long long>(dispatch.after.y) + kCentreY,
                             kPictureSize.width - 1));
  }
}

// Only the first "p" of each kind is looked for, which costs one walk each.
void ScriptChecker::NotePen(const Dispatch& dispatch) {
  if (dispatch.effect == Effect::kPenDown && !firstPenDown_) firstPenDown_ = dispatch.Place().at;
  if (dispatch.effect == Effect::kPenUp && !firstPenUp_) {
    firstPenUp_ = dispatch.Place().at;
    firstPenUpWidth_ = dispatch.numbers[0].value;
  }
}

void ScriptChecker::OnEnd(const ReadingEnd& end) {
  // Has to come first: for a script without moves, one of its warnings is given only while there
  // are no diagnostics, and the checks below could add some.
  CheckNothingDrawn(end);
  if (end.unread) CheckUnreadText(end);
  if (end.endedByCtrlZ) {
    diagnostics_.Warn(WarningKind::kCtrlZ, end.textEnd,
                      Tr("Here is an end-of-file mark (Ctrl-Z, byte 26). zelva stops reading "
                         "here, so nothing after it is drawn."));
  }
}

// Moving with the pen still up is a common way to start somewhere else; it
// is a mistake only when no move draws anything at all.
void ScriptChecker::CheckNothingDrawn(const ReadingEnd& end) {
  // After the move limit the rest of the script is unread, so nothing can be said about whether it
  // would have drawn.
  if (lineDrawn_ || end.reason == EndReason::kMoveLimit) return;
  if (!firstMove_) {
    if (dispatches_ == 0 && !end.unread) {
      diagnostics_.Warn(WarningKind::kEmpty, SourcePosition{},
                        Tr("There are no commands in this script, so nothing is drawn."));
      diagnostics_.Note(Tr("Commands look like this: p(1) f(100) r(90)."));
    } else if (dispatches_ > 0 && diagnostics_.Total() == 0) {
      // Said only when nothing else was found, because earlier warnings, such as one for an
      // unknown name in place of f, already tell why no move came.
      diagnostics_.Warn(WarningKind::kNothingDrawn, SourcePosition{},
                        Tr("Nothing is drawn: there is no f in this script to move the turtle."));
      diagnostics_.Note(Tr("To move forward, write f(100)."));
    }
    return;
  }
  if (firstPenDown_) {
    diagnostics_.Warn(WarningKind::kPenUp, *firstMove_,
                      Tr("Nothing is drawn: the pen goes down only after the last move."));
    diagnostics_.Note(*firstPenDown_, Tr("Here the pen goes down. Move this p before the first f."));
  } else if (firstPenUp_) {
    diagnostics_.Warn(WarningKind::kPenUp, *firstMove_,
                      Format(Tr("Nothing is drawn: the pen never goes down. p(%d) lifts the pen, "
                                "because only a number above 0 puts it down."),
                             firstPenUpWidth_));
    diagnostics_.Note(*firstPenUp_, Format(Tr("Here p(%d) lifts the pen. Write p(1) instead, or a "
                                              "bigger number for a thicker pen."),
                                           firstPenUpWidth_));
  } else {
    diagnostics_.Warn(WarningKind::kPenUp, *firstMove_,
                      Tr("Nothing is drawn: the pen is up at the start, and no p puts it down."));
    diagnostics_.Note(Tr("Write p(1) before the first f."));
  }
}

void ScriptChecker::CheckUnreadText(const ReadingEnd& end) {
  std::string_view text = end.unreadSource.text.View();
  // Cut text keeps its blanks, since its end is not the end of the real text. Text of blanks alone
  // becomes empty, as npos + 1 wraps to 0.
  if (!end.unreadSource.text.Cut()) text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
  const std::string shown = Quoted(text, end.unreadSource.text.Cut());
  if (end.reason == EndReason::kMoveLimit) {
    diagnostics_.Warn(WarningKind::kMoveLimit, end.unreadAt,
                      Format(Tr("Drawing stops here: the limit of %d moves is reached."),
                             end.moveLimit));
  } else if (!end.unreadAfterLastCommand && CheckUnreadDecimalComma(end, text)) {
    return;
  } else if (!end.unreadAfterLastCommand) {
    // A ')' still follows here, but the count of commands is used up. "f(50,5) r(90)" has two,
    // spent on f and on the "5", so "r(90)" is not reached.
    diagnostics_.Warn(WarningKind::kNeverRead, end.unreadAt,
                      Format(Tr("zelva never gets to %s or anything after it, so none of it is "
                                "drawn."),
                             shown.c_str()));
    diagnostics_.Note(Format(Tr("zelva reads one command for each ')' in the script (%llu here). "
                                "The mistakes above used some of them up."),
                             static_cast<unsigned long long>(end.commandEnds)));
  } else {
    diagnostics_.Warn(WarningKind::kTextAfterEnd, end.unreadAt,
                      Format(Tr("%s comes after the last ')', so zelva never reads it."),
                             shown.c_str()));
    // One note at most, and the order matters: "f(100" has an opening parenthesis and gets the
    // hint about ')', while "f 100" has neither and is told about parentheses.
    if (HoldsBlockOrVariable(text) || IsOtherLanguageWord(LeadingWord(text))) {
      diagnostics_.Note(Tr("zelva has no loops, blocks or variables."));
    } else if (end.unreadHasOpening) {
      diagnostics_.Note(Tr("Every command ends with ')'. Is one missing?"));
    } else if (end.commandEnds == 0) {
      diagnostics_.Note(Tr("Numbers go in parentheses, for example f(100) r(90)."));
    } else if (text[0] == ';') {
      diagnostics_.Note(Tr("zelva needs no ';' after a command."));
    }
  }
}

}  // namespace zelva::check
