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

struct Advice {
  std::string warning;
  std::string note;  // empty when there is nothing to add
};

Advice UnknownNameAdvice(const Dispatch& dispatch, char command) {
  const std::string token = QuotedToken(dispatch);
  const auto first = static_cast<unsigned char>(command);
  if (const KnownName* known = FindKnownName(TokenText(dispatch))) {
    return {Format(Tr("%s is not a zelva command: it does nothing"), token.c_str()),
            Tr(known->spelling)};
  }
  if (IsCommandLetter(static_cast<char>(std::tolower(first)))) {
    return {
        Format(Tr("%s is no command, as names are case-sensitive: it does nothing"), token.c_str()),
        Format(Tr("write '%c'"), std::tolower(first))};
  }
  if (std::isdigit(first) || command == '-' || command == '+') {
    return {Format(Tr("the number %s has no command name: it does nothing"), token.c_str()), ""};
  }
  return {Format(Tr("%s is no command: it does nothing"), token.c_str()),
          Tr("zelva has only f, l, r, p and c")};
}

}  // namespace

void ScriptChecker::OnDispatch(const Dispatch& dispatch) {
  const char command = (*dispatch.token)[0];
  // A leftover is already explained by the number it was cut from.
  if (!dispatch.leftover) {
    if (dispatch.sameCommand) {
      CheckExtraText(dispatch, command);
    } else {
      CheckName(dispatch, command);
    }
  }
  if (dispatch.effect == Effect::kLine || dispatch.effect == Effect::kMove) CheckMove(dispatch);
  if (dispatch.effect == Effect::kPenDown) penWentDown_ = true;
  if (dispatch.effect == Effect::kPenDown || dispatch.effect == Effect::kPenUp) penSet_ = true;
  if (IsCommandLetter(command)) {
    CheckNumbers(dispatch, command);
    previousCommand_ = command;
  }
  // The numbers of an unknown command stay its own until the next ")".
  if (!dispatch.sameCommand) previousUnknown_ = !IsCommandLetter(command);
}

void ScriptChecker::CheckName(const Dispatch& dispatch, char command) {
  // A plain one-letter command hides nothing and comes from no other language.
  if (dispatch.tokenLength == 1 && IsCommandLetter(command)) return;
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
  diagnostics_.Warn(
      WarningKind::kOtherLanguage, dispatch.Place().at,
      Format(Tr("%s belongs to another language: zelva has no loops, blocks, "
                "procedures or variables; this is read as %s, %s"),
             shown.c_str(), QuotedToken(dispatch).c_str(), MeaningOf(command).c_str()));
  diagnostics_.Note(dispatch.Place().at,
                    Tr("write every command out, or let a small program print the "
                       "script for you (a shell or Python loop)"));
  return true;
}

bool ScriptChecker::CheckHiddenName(const Dispatch& dispatch, char command) {
  const TokenSource& source = dispatch.Place().source;
  if (source.name.Empty() || source.name.View().size() == TokenText(dispatch).size()) return false;
  const char meant = source.name.View()[0];
  const bool changesMeaning = IsCommandLetter(meant) && meant != command;
  if (!source.punctuationBeforeName && !source.lineBreakBeforeName && !changesMeaning) return false;
  const std::string_view text = source.text.View();
  const std::string_view before = text.substr(0, std::min(text.find('\n'), text.size()));
  diagnostics_.Warn(WarningKind::kHiddenCommand, dispatch.Place().at,
                    Format(Tr("the text %s before the command %s becomes the front of its name: "
                              "it is read as %s, %s"),
                           Quoted(before, before.size() < text.size() || source.text.Cut()).c_str(),
                           Quoted(source.name.View()).c_str(), QuotedToken(dispatch).c_str(),
                           MeaningOf(command).c_str()));
  NoteWhatHidesTheName(dispatch.Place());
  return true;
}

void ScriptChecker::NoteWhatHidesTheName(const DispatchPlace& place) {
  const std::string_view text = place.source.text.View();
  const bool atStart = place.at.line == 1 && place.at.column == 1;
  if (atStart && text.substr(0, 3) == "\xEF\xBB\xBF") {
    diagnostics_.Note(place.at, Tr("the file starts with a byte-order mark: save it as UTF-8 "
                                   "without BOM"));
  } else if (text[0] == '#' || text.substr(0, 2) == "//") {
    diagnostics_.Note(place.at, Tr("zelva has no comments: remove the comment"));
  } else if (text[0] == ';') {
    diagnostics_.Note(place.at, Tr("zelva needs no ';': commands follow one another with only "
                                   "blanks between them"));
  } else {
    diagnostics_.Note(place.source.nameAt,
                      Tr("only blanks may stand between a ')' and the next command"));
  }
}

void ScriptChecker::CheckUnknownName(const Dispatch& dispatch, char command) {
  const Advice advice = UnknownNameAdvice(dispatch, command);
  diagnostics_.Warn(WarningKind::kUnknownCommand, dispatch.Place().at, advice.warning);
  if (!advice.note.empty()) diagnostics_.Note(dispatch.Place().at, advice.note);
  diagnostics_.Note(dispatch.Place().at,
                    Tr("its numbers, if any, are read as commands of their own and do "
                       "nothing either"));
}

void ScriptChecker::CheckKnownName(const Dispatch& dispatch, char command) {
  if (dispatch.tokenLength == 1) return;  // the plain one-letter name
  const KnownName* known = FindKnownName(TokenText(dispatch));
  if (known == nullptr || known->meaning == command) return;
  diagnostics_.Warn(WarningKind::kNameReadAs, dispatch.Place().at,
                    Format(Tr("%s is read as '%c', %s: only the first letter of a name counts"),
                           QuotedToken(dispatch).c_str(), command, MeaningOf(command).c_str()));
  diagnostics_.Note(dispatch.Place().at, Tr(known->spelling));
}

void ScriptChecker::CheckExtraText(const Dispatch& dispatch, char command) {
  if (previousUnknown_ || previousCommand_ == 0) return;  // told with the unknown name
  diagnostics_.Warn(
      WarningKind::kExtraText, dispatch.Place().at,
      Format(Tr("%s is more than '%c' takes: it is read as a command of its own, %s"),
             QuotedToken(dispatch).c_str(), previousCommand_, MeaningOf(command).c_str()));
  diagnostics_.Note(dispatch.Place().at,
                    NumbersTaken(previousCommand_) == 3
                        ? Tr("c takes three numbers: red, green and blue")
                        : Format(Tr("'%c' takes one number"), previousCommand_));
}

void ScriptChecker::CheckNumbers(const Dispatch& dispatch, char command) {
  bool missingTold = false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(dispatch.numberCount); ++i) {
    const NumberRead& number = dispatch.numbers[i];
    if (!number.read) {
      if (!missingTold) CheckMissingNumber(dispatch, command, i);
      missingTold = true;
      continue;
    }
    CheckNumberText(dispatch, i, command);
    if (command == 'c') CheckColourRange(dispatch, i);
  }
}

void ScriptChecker::CheckMissingNumber(const Dispatch& dispatch, char command, std::size_t index) {
  const NumberRead& number = dispatch.numbers[index];
  if (command != 'c') {
    diagnostics_.Warn(WarningKind::kMissingNumber, dispatch.Place().at,
                      Format(Tr("'%c' takes a number, but none is read here: it uses the last "
                                "number read before, %d"),
                             command, number.value));
  } else if (index < 2) {
    diagnostics_.Warn(WarningKind::kMissingNumber, dispatch.Place().at,
                      Format(Tr("'c' takes three numbers, but the %s one is not read: it stays %d "
                                "as the colour before left it"),
                             ComponentName(index), number.value));
  } else {
    diagnostics_.Warn(WarningKind::kMissingNumber, dispatch.Place().at,
                      Tr("'c' takes three numbers, but the blue one is not read: blue becomes 0"));
  }
  if (number.stoppedInWord && !number.crossedCommandEnd) {
    const char stop = static_cast<char>(number.stopByte);
    diagnostics_.Note(dispatch.Place().numbers[index].stopAt,
                      std::isalpha(number.stopByte) || stop == ':'
                          ? Tr("zelva has no variables: write the number itself")
                          : Format(Tr("%s is no number: it is read as the next command"),
                                   Quoted(std::string_view(&stop, 1)).c_str()));
  }
}

void ScriptChecker::CheckNumberText(const Dispatch& dispatch, std::size_t index, char command) {
  const NumberRead& number = dispatch.numbers[index];
  const bool cut = number.stoppedInWord && !number.crossedCommandEnd;
  if (!number.MayNeedText() && !cut) return;
  const NumberPlace& place = dispatch.Place().numbers[index];
  const NumberText& text = place.text;
  const auto written = [&text] { return Quoted(text.Text().View(), text.Text().Cut()); };
  if (text.Wraps()) {
    diagnostics_.Warn(WarningKind::kWraps, place.at,
                      Format(Tr("%s lies outside the 32-bit range and wraps around to %d"),
                             written().c_str(), number.value));
  } else if (text.OctalChangesValue()) {
    diagnostics_.Warn(WarningKind::kOctal, place.at,
                      Format(Tr("%s starts with 0, so it is read as an octal number: %d"),
                             written().c_str(), number.value));
    diagnostics_.Note(place.at, Tr("write the number without the leading 0"));
  }
  if (!cut) return;
  const char stop = static_cast<char>(number.stopByte);
  diagnostics_.Warn(WarningKind::kNumberCut, place.stopAt,
                    Format(Tr("the number stops at %s: '%c' reads %d, and what follows is read as "
                              "the next command"),
                           Quoted(std::string_view(&stop, 1)).c_str(), command, number.value));
  if (stop == '.' || stop == ',') {
    diagnostics_.Note(place.stopAt, Tr("zelva reads whole numbers only"));
  } else if (stop == '8' || stop == '9') {
    diagnostics_.Note(place.stopAt, Tr("a leading 0 makes a number octal, which has no digits 8 "
                                       "and 9: write the number without the leading 0"));
  } else if (IsCommandLetter(stop)) {
    diagnostics_.Note(place.stopAt, Tr("is a ')' missing before it?"));
  }
}

void ScriptChecker::CheckColourRange(const Dispatch& dispatch, std::size_t index) {
  const NumberRead& number = dispatch.numbers[index];
  if (number.value >= 0 && number.value <= 255) return;
  diagnostics_.Warn(WarningKind::kColourRange, dispatch.Place().numbers[index].at,
                    Format(Tr("%d lies outside 0-255: %s becomes %d"), number.value,
                           ComponentName(index), std::clamp(number.value, 0, 255)));
}

void ScriptChecker::CheckMove(const Dispatch& dispatch) {
  // Moving with the pen still up is a common way to start somewhere else;
  // it is a mistake only when the pen never comes down at all.
  if (!penSet_ && !firstMoveWithPenUp_) firstMoveWithPenUp_ = dispatch.Place().at;
  if (!offPictureReported_ && (!OnPicture(dispatch.after.x, kCentreX, kPictureSize.width) ||
                               !OnPicture(dispatch.after.y, kCentreY, kPictureSize.height))) {
    offPictureReported_ = true;
    diagnostics_.Warn(
        WarningKind::kOffPicture, dispatch.Place().at,
        Format(Tr("this move leaves the picture: it ends at (%lld, %lld), and only 0-%d is drawn"),
               static_cast<long long>(dispatch.after.x) + kCentreX,
               static_cast<long long>(dispatch.after.y) + kCentreY, kPictureSize.width - 1));
  }
}

void ScriptChecker::OnEnd(const ReadingEnd& end) {
  if (firstMoveWithPenUp_ && !penWentDown_) {
    diagnostics_.Warn(WarningKind::kPenUp, *firstMoveWithPenUp_,
                      Tr("nothing is drawn: the pen starts up, and no 'p' with a positive width "
                         "ever puts it down"));
    diagnostics_.Note(*firstMoveWithPenUp_, Tr("put p(1), or a wider pen, before the first move"));
  }
  if (end.unread) CheckUnreadText(end);
  if (end.endedByCtrlZ) {
    diagnostics_.Warn(WarningKind::kCtrlZ, end.textEnd,
                      Tr("a byte 26 (Ctrl-Z) ends the script here: everything after it is "
                         "ignored"));
  }
}

void ScriptChecker::CheckUnreadText(const ReadingEnd& end) {
  std::string_view text = end.unreadSource.text.View();
  if (!end.unreadSource.text.Cut()) text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
  const std::string shown = Quoted(text, end.unreadSource.text.Cut());
  if (end.reason == EndReason::kMoveLimit) {
    diagnostics_.Warn(
        WarningKind::kMoveLimit, end.unreadAt,
        Format(Tr("the replay stops here: the move limit of %d moves is reached"), end.moveLimit));
  } else if (!end.unreadAfterLastCommand) {
    diagnostics_.Warn(WarningKind::kNeverRead, end.unreadAt,
                      Format(Tr("%s and everything after it is never read"), shown.c_str()));
    diagnostics_.Note(end.unreadAt,
                      Format(Tr("the replay reads one command for each ')' (%llu here), and every "
                                "leftover warned about above used one of them up"),
                             static_cast<unsigned long long>(end.commandEnds)));
  } else {
    diagnostics_.Warn(WarningKind::kTextAfterEnd, end.unreadAt,
                      Format(Tr("%s after the last ')' is never read"), shown.c_str()));
    if (HoldsBlockOrVariable(text) || IsOtherLanguageWord(LeadingWord(text))) {
      diagnostics_.Note(end.unreadAt, Tr("zelva has no loops, blocks, procedures or variables"));
    } else if (end.unreadHasOpening) {
      diagnostics_.Note(end.unreadAt, Tr("a command ends with ')': is one missing?"));
    } else if (end.commandEnds == 0) {
      diagnostics_.Note(end.unreadAt, Tr("a command takes its numbers in parentheses, as in "
                                         "f(100) r(90)"));
    } else if (text[0] == ';') {
      diagnostics_.Note(end.unreadAt, Tr("zelva needs no ';' after a command"));
    }
  }
}

}  // namespace zelva::check
