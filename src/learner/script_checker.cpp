/*
 * Turns the commands of a script, as the reader carried them out, into warnings and notes that
 * tell a learner what was misread and how to write it. OnDispatch takes them in script order: the
 * name is judged first, then moves and pen changes, then the numbers, and last the state about the
 * previous command is brought up to date. OnEnd belongs after the last dispatch: it uses the
 * remembered first move, pen changes and drawn line to explain an empty picture, then tells about
 * unread text. The tables and small functions at the top recognise typical slips.
 */
#include "learner/script_checker.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "canvas/picture_size.h"
#include "learner/command_names.h"
#include "learner/invisible_characters.h"
#include "learner/utf8_text.h"

namespace zelva::learner {
namespace {

// The replay measures the turtle's offsets from the picture's centre.
constexpr std::int32_t kCentreX = canvas::kPictureSize.width / 2;
constexpr std::int32_t kCentreY = canvas::kPictureSize.height / 2;
// The off-picture warning names one range of coordinates for both axes.
static_assert(canvas::kPictureSize.width == canvas::kPictureSize.height);

// The stored part of the name. A name may be longer than the 255 characters counted on here, so
// tokenLength alone must not be used as the size of the view.
std::string_view TokenText(const Dispatch& dispatch) {
  const auto stored = static_cast<std::size_t>(std::min<std::uint64_t>(dispatch.tokenLength, 255));
  return {dispatch.token->data(), stored};
}

// Long enough to recognise, short enough to keep a warning on one line.
Argument QuotedToken(const Dispatch& dispatch) {
  constexpr std::size_t kShown = 40;
  const std::string_view token = TokenText(dispatch);
  // The second argument says that the text goes on: a name of 41 characters is quoted as its first
  // 40 and flagged as cut, one of 40 is whole.
  return Quote(token.substr(0, kShown), dispatch.tokenLength > kShown);
}

// Anything but c counts as taking one number, so the answer says nothing about whether the
// character is a command at all.
std::size_t NumbersTaken(char command) {
  return command == 'c' ? 3 : 1;
}

bool OnPicture(std::int32_t offset, std::int32_t centre, std::int32_t size) {
  // Added in 64 bits, because an offset near the 32-bit limit plus the centre would overflow. The
  // last place on the picture is size - 1, so a move that ends at exactly `size` is already off
  // it.
  const std::int64_t at = static_cast<std::int64_t>(offset) + centre;
  return at >= 0 && at < size;
}

// The leading run of letters of a piece of script text.
std::string_view LeadingWord(std::string_view text) {
  const auto end = std::find_if(text.begin(), text.end(), [](char c) {
    return !((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'));
  });
  // Empty when the text starts with something else, as "[" or ":x" does; CheckOtherLanguage then
  // quotes the first character instead.
  return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

// "delka", "x", "šířka": a name, where a number was expected. A letter
// beyond ASCII alone ("ě" in "p(ě)") is more likely a slip of the keyboard.
bool StartsName(std::string_view text) {
  if (!text.empty() && IsAsciiLetter(static_cast<unsigned char>(text[0]))) return true;
  // Two letters in a row are needed here: "šířka" passes with š and í, while "ě)" fails at the
  // ")". The step is the size of the first character, since a letter beyond ASCII takes several
  // bytes.
  return StartsWithLetter(text) && StartsWithLetter(text.substr(FirstCharacter(text).size()));
}

// One of these signs anywhere is enough: "x = 5" counts by its "=", whatever word stands in front.
bool HoldsBlockOrVariable(std::string_view text) {
  return text.find_first_of("[]:=") != std::string_view::npos;
}

const char* ComponentName(std::size_t index) {
  switch (index) {
    case 0:
      return Marked("red");
    case 1:
      return Marked("green");
    default:
      return Marked("blue");
  }
}

bool AllDigits(std::string_view text) {
  // Empty text is refused separately, because all_of is true when there are no characters to look
  // at.
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
    return IsAsciiDigit(static_cast<unsigned char>(c));
  });
}

// "0, 0, 255" for the "0 0 255" of a number whose commas are missing.
std::string WithCommas(std::string_view text) {
  std::string out;
  bool blank = false;
  for (const char c : text) {
    if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
      blank = true;
      continue;
    }
    // The comma is written only when the next character arrives, so blanks at the end add none,
    // blanks at the start add none while `out` is empty, and a run of blanks counts once.
    if (blank && !out.empty()) out += ", ";
    blank = false;
    out += c;
  }
  return out;
}

std::string Trimmed(std::string_view text) {
  // Only the end is trimmed. Text of nothing but blanks gives npos, which is turned into a length
  // of 0.
  const std::size_t end = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

// Where the character at `offset` of a text that starts at `at` stands.
SourcePosition PositionIn(SourcePosition at, std::string_view text, std::size_t offset) {
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    // Columns count bytes from 1, so a letter of two bytes moves the column by two. In "a\nb"
    // starting at 1:1, offset 2 passes the "a" and the line break and gives 2:1.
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
    // This is the example for p. c does not need one here, as CheckExtraText answers for it with
    // an example of its own before asking.
    default:
      return "p(1)";
  }
}

// The digits a Czech keyboard types as letters when Shift is not held: its
// top row gives + ě š č ř ž ý á í é for 1 2 3 4 5 6 7 8 9 0.
constexpr std::array<std::pair<std::string_view, char>, 10> kUnshiftedDigits = {{
    {"+", '1'},
    {"\xC4\x9B", '2'},  // ě
    {"\xC5\xA1", '3'},  // š
    {"\xC4\x8D", '4'},  // č
    {"\xC5\x99", '5'},  // ř
    {"\xC5\xBE", '6'},  // ž
    {"\xC3\xBD", '7'},  // ý
    {"\xC3\xA1", '8'},  // á
    {"\xC3\xAD", '9'},  // í
    {"\xC3\xA9", '0'},  // é
}};

// The digits meant by the run of unshifted digits `text` starts with ("00"
// for "éé)"), and the bytes the run takes; none for a run without letters or
// one that goes on as a word ("červená").
std::pair<std::string, std::size_t> UnshiftedDigits(std::string_view text) {
  std::string digits;
  std::size_t taken = 0;
  bool letter = false;
  for (;;) {
    const auto found = std::find_if(kUnshiftedDigits.begin(), kUnshiftedDigits.end(), [&](const auto& key) {
      // At the end of the text the piece compared is empty and matches no key, so the loop stops
      // there and `taken` cannot pass the end.
      return text.substr(taken, key.first.size()) == key.first;
    });
    if (found == kUnshiftedDigits.end()) break;
    digits += found->second;
    // A "+" alone is an ordinary sign and means 1 only in a run with a letter: "+éé" gives "100"
    // over 5 bytes, while "+5" gives nothing.
    letter = letter || found->first != "+";
    taken += found->first.size();
  }
  if (!letter || StartsWithLetter(text.substr(taken))) return {};
  return {digits, taken};
}

// A dash that looks like a minus sign but is another character: the minus
// sign itself (U+2212), the hyphens, the en and em dashes, and the small and
// full-width hyphen-minus.
bool IsDash(std::string_view character) {
  constexpr std::array<std::string_view, 7> kDashes = {
      "\xE2\x88\x92", "\xE2\x80\x90", "\xE2\x80\x91", "\xE2\x80\x93",
      "\xE2\x80\x94", "\xEF\xB9\xA3", "\xEF\xBC\x8D"};
  return std::find(kDashes.begin(), kDashes.end(), character) != kDashes.end();
}

std::string_view LeadingDigits(std::string_view text) {
  const auto end = std::find_if(text.begin(), text.end(),
                                [](char c) { return !IsAsciiDigit(static_cast<unsigned char>(c)); });
  return text.substr(0, static_cast<std::size_t>(end - text.begin()));
}

// A colour and what to write for it. `name` is compared with lowered letters, so a capital ASCII
// letter in it would never match; `numbers` is put as it stands between the parentheses of c().
struct NamedColour {
  std::string_view name;  // in small letters
  const char* numbers;
};

// The colour names learners write most, in English and in Czech.
constexpr std::array<NamedColour, 20> kNamedColours = {{
    {"red", "255, 0, 0"},        {"green", "0, 128, 0"},        {"blue", "0, 0, 255"},
    {"black", "0, 0, 0"},        {"white", "255, 255, 255"},    {"yellow", "255, 255, 0"},
    {"orange", "255, 165, 0"},   {"purple", "128, 0, 128"},     {"pink", "255, 192, 203"},
    {"grey", "128, 128, 128"},   {"gray", "128, 128, 128"},     {"brown", "165, 42, 42"},
    {"\xC4\x8D" "erven\xC3\xA1", "255, 0, 0"},             // červená
    {"zelen\xC3\xA1", "0, 128, 0"},                     // zelená
    {"modr\xC3\xA1", "0, 0, 255"},                      // modrá
    {"\xC4\x8D" "ern\xC3\xA1", "0, 0, 0"},                 // černá
    {"b\xC3\xADl\xC3\xA1", "255, 255, 255"},              // bílá
    {"\xC5\xBElut\xC3\xA1", "255, 255, 0"},             // žlutá
    {"oran\xC5\xBEov\xC3\xA1", "255, 165, 0"},          // oranžová
    {"\xC5\xA1" "ed\xC3\xA1", "128, 128, 128"},            // šedá
}};

// The colour whose name `text` starts with, as a whole word, in any case of
// its ASCII letters.
const NamedColour* ColourNamed(std::string_view text) {
  for (const NamedColour& colour : kNamedColours) {
    // Keeps std::equal from reading past the end of a text shorter than the name.
    if (text.size() < colour.name.size()) continue;
    const bool same = std::equal(colour.name.begin(), colour.name.end(), text.begin(),
                                 [](char a, char b) { return a == AsciiLower(b); });
    // A longer word is not the colour: "redo" starts like red but goes on with a letter, so the
    // search continues.
    if (same && !StartsWithLetter(text.substr(colour.name.size()))) return &colour;
  }
  return nullptr;
}

// zelva reads no arithmetic: the number stops at the sign, and what follows
// is read as a new command. The result, when it is a whole number zelva
// can read.
std::optional<std::int64_t> Worked(std::int64_t left, char sign, std::int64_t right) {
  std::int64_t result = 0;
  switch (sign) {
    case '+':
      result = left + right;
      break;
    case '-':
      result = left - right;
      break;
    case '*':
      // This fits in 64 bits: `left` is a 32-bit value and CheckArithmetic passes at most nine
      // digits for `right`, so the product stays below about 2.2 * 10^18.
      result = left * right;
      break;
    default:
      // Zero is tested before the remainder is taken, as dividing by it is undefined. 100/4 gives
      // 25; 10/4 leaves a remainder and so has no result.
      if (right == 0 || left % right != 0) return std::nullopt;
      result = left / right;
      break;
  }
  // 3*999999999 is 2999999997, above the largest 32-bit number, so it is not offered as something
  // to write.
  if (result < INT32_MIN || result > INT32_MAX) return std::nullopt;
  return result;
}

// The wording for an unknown name. `warning` has one place, for the quoted name; `noteArguments`
// fill the places of `note` in order.
struct Advice {
  const char* warning;
  const char* note;  // none when there is nothing to add
  std::vector<Argument> noteArguments;
};

// The cases go from the most particular to the most general, and the first that fits wins.
// `command` is not a command letter when CheckUnknownName calls this, so a letter that becomes one
// when lowered must be a capital: "F" gets the note to write a small f.
Advice UnknownNameAdvice(const Dispatch& dispatch, char command) {
  const auto first = static_cast<unsigned char>(command);
  if (const KnownName* known = FindKnownName(TokenText(dispatch))) {
    return {Marked("%s is not a zelva command, so nothing happens."), known->spelling, {}};
  }
  const char lower = AsciiLower(command);
  if (IsCommandLetter(lower)) {
    return {Marked("%s is not a command, so nothing happens. A capital letter is not the same "
                   "as a small one."),
            Marked("Write a small '%c'."),
            {Letter(lower)}};
  }
  if (IsAsciiDigit(first) || command == '-' || command == '+') {
    return {Marked("The number %s has no command in front of it, so nothing happens."), nullptr,
            {}};
  }
  return {Marked("%s is not a command, so nothing happens."),
          Marked("zelva knows only f, l, r, p and c."),
          {}};
}

}  // namespace

// Each dispatch is judged against the one before it. The checks of the name read previousCommand_,
// previousValue_ and previousUnknown_, so these three are changed only after those checks have
// run.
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
  // Moves and pen changes are recognised by the effect the dispatch had, not by its letter.
  if (dispatch.effect == Effect::kLine || dispatch.effect == Effect::kMove) CheckMove(dispatch);
  if (dispatch.effect == Effect::kPenDown || dispatch.effect == Effect::kPenUp) NotePen(dispatch);
  if (IsCommandLetter(command)) {
    CheckNumbers(dispatch, command);
    // For "f(50,5)" the stray 5 is explained with the f and the 50 before it, so both must last
    // until its name is checked. A character that is no command leaves them alone, and further
    // extras are still told against the same f.
    previousCommand_ = command;
    if (dispatch.numberCount > 0) previousValue_ = dispatch.numbers[0].value;
  }
  // The numbers of an unknown command stay its own until the next ")".
  if (!dispatch.sameCommand) previousUnknown_ = !IsCommandLetter(command);
}

// At most one of these checks speaks for a name: the first two return true once they have warned.
// They come first because a name with a bracket or a comment stuck to it would otherwise be called
// merely unknown, or be judged by its first letter alone.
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
  // Either sign is enough: a word of another language at the start, or a bracket, colon or equals
  // sign anywhere in the text of the name.
  if (!IsOtherLanguageWord(word) && !HoldsBlockOrVariable(text)) return false;
  findings_.Warn(WarningKind::kOtherLanguage, dispatch.Place().at,
                 Marked("%s comes from another language. zelva has no loops, blocks or "
                        "variables, so it reads %s here. %s"),
                 {Quote(word.empty() ? FirstCharacter(text) : word), QuotedToken(dispatch),
                  Message(MeaningOf(command))});
  findings_.Note(Marked("Write every command out, one after another, for example "
                        "f(100) r(90) f(100) r(90)."));
  return true;
}

bool ScriptChecker::CheckHiddenName(const Dispatch& dispatch, char command) {
  const TokenSource& source = dispatch.Place().source;
  // `source.name` is the last part of the token, the name the learner most likely meant. When both
  // are equally long, nothing stands in front of it and nothing is hidden.
  if (source.name.Empty() || source.name.View().size() == TokenText(dispatch).size()) return false;
  const char meant = source.name.View()[0];
  // Text in front of the name matters when it holds punctuation, when it ends on an earlier line,
  // or when it makes zelva see another first letter than that of a real command. Otherwise the
  // name is left to the checks that follow in CheckName.
  const bool changesMeaning = IsCommandLetter(meant) && meant != command;
  if (!source.punctuationBeforeName && !source.lineBreakBeforeName && !changesMeaning) return false;
  std::string_view text = source.text.View();
  // The name ends the token's text, unless the text was cut before it.
  if (!source.text.Cut()) {
    text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
    text.remove_suffix(std::min(text.size(), source.name.View().size()));
  }
  // For the text "// hop\nf " and the name f, the blank at the end and then the f are gone by now,
  // leaving "// hop\n". Only its first line is quoted, "// hop", and flagged as cut because more
  // follows, which keeps the warning on one line.
  const std::string_view before = text.substr(0, std::min(text.find('\n'), text.size()));
  findings_.Warn(WarningKind::kHiddenCommand, dispatch.Place().at,
                 Marked("zelva reads %s and the command %s together as one name, %s. %s"),
                 {Quote(before, before.size() < text.size() || source.text.Cut()),
                  Quote(source.name.View()), QuotedToken(dispatch), Message(MeaningOf(command))});
  NoteWhatHidesTheName(dispatch.Place());
  return true;
}

// Names a single cause, those the learner cannot see before those that are visible: a byte-order
// mark, then the first invisible character, and only then what the text starts with.
void ScriptChecker::NoteWhatHidesTheName(const DispatchPlace& place) {
  const std::string_view text = place.source.text.View();
  const bool atStart = place.at.line == 1 && place.at.column == 1;
  // These three bytes are a byte-order mark only at the very start of a file, hence the test for
  // 1:1.
  if (atStart && text.substr(0, 3) == "\xEF\xBB\xBF") {
    findings_.Note(Marked("The file starts with an invisible mark (a byte-order mark). Save it "
                          "as UTF-8 without BOM."));
    return;
  }
  for (std::size_t i = 0; i < text.size(); ++i) {
    const InvisibleCharacter invisible = InvisibleAt(text.substr(i));
    // A tab is an ordinary blank here, so the search goes on past it to something that really
    // looks like a space without being one.
    if (invisible.name == nullptr || text[i] == '\t') continue;
    const SourcePosition at = PositionIn(place.at, text, i);
    findings_.Note(at,
                   Marked("Here, at %llu:%llu, is an invisible character (%s). It looks like a "
                          "space, but it is not one. Delete it and type a normal space."),
                   {Number(static_cast<std::int64_t>(at.line)),
                    Number(static_cast<std::int64_t>(at.column)), Message(invisible.name)});
    return;
  }
  if (text[0] == '#' || text.substr(0, 2) == "//") {
    findings_.Note(Marked("zelva has no comments. Remove the comment."));
  } else if (text[0] == ';') {
    findings_.Note(Marked("zelva needs no ';'. Put only spaces between commands."));
  } else {
    findings_.Note(Marked("Only spaces may stand between a ')' and the next command."));
  }
}

void ScriptChecker::CheckUnknownName(const Dispatch& dispatch, char command) {
  // Not const, so that its arguments can be moved into the note. A bare number has no note of its
  // own and gets only the general one at the end.
  Advice advice = UnknownNameAdvice(dispatch, command);
  findings_.Warn(WarningKind::kUnknownCommand, dispatch.Place().at, advice.warning,
                 {QuotedToken(dispatch)});
  if (advice.note != nullptr) findings_.Note(advice.note, std::move(advice.noteArguments));
  findings_.Note(Marked("The numbers after it do nothing either."));
}

void ScriptChecker::CheckKnownName(const Dispatch& dispatch, char command) {
  if (dispatch.tokenLength == 1) return;  // the plain one-letter name
  const KnownName* known = FindKnownName(TokenText(dispatch));
  // A long name that means the same as its first letter does what the learner expects, and a word
  // that is not in the list gives no hint of another meaning. Both pass without a warning.
  if (known == nullptr || known->meaning == command) return;
  findings_.Warn(WarningKind::kNameReadAs, dispatch.Place().at,
                 Marked("zelva looks only at the first letter of %s. %s"),
                 {QuotedToken(dispatch), Message(MeaningOf(command))});
  findings_.Note(known->spelling);
}

void ScriptChecker::CheckExtraText(const Dispatch& dispatch, char command) {
  if (previousUnknown_ || previousCommand_ == 0) return;  // told with the unknown name
  // Comes before the general messages, because the 5 of "f(50,5)" would also pass for any other
  // extra text.
  if (CheckDecimalComma(dispatch)) return;
  const std::vector<Argument> arguments = {QuotedToken(dispatch), Message(MeaningOf(command))};
  // After c the extra text follows a third number, like the 9 in c(255, 0, 0, 9), so the advice
  // shows all three and not a single one.
  if (NumbersTaken(previousCommand_) == 3) {
    findings_.Warn(WarningKind::kExtraText, dispatch.Place().at,
                   Marked("c takes only three numbers, so zelva reads the extra %s as a new "
                          "command. %s"),
                   arguments);
    findings_.Note(Marked("Write three numbers: red, green and blue, for example c(255, 0, 0)."));
    return;
  }
  // The message's format names the command first: "%c takes ... %%s".
  findings_.Warn(WarningKind::kExtraText, dispatch.Place().at,
                 Marked("%c takes only one number, so zelva reads the extra %%s as a new "
                        "command. %%s"),
                 {Letter(previousCommand_), arguments[0], arguments[1]});
  // Belongs to the doubled percent signs in the message: of its three arguments only the command
  // letter has a plain % place, and the other two stand behind %%. If the message or the order of
  // its arguments changes, this count must change with it.
  if (Remark* warning = findings_.LastWarning()) warning->formatArguments = 1;
  findings_.Note(Marked("Write one number, for example %s."), {Text(ExampleOf(previousCommand_))});
}

// "f(50,5)": a decimal comma, as Czech writes numbers, where zelva sees two.
bool ScriptChecker::CheckDecimalComma(const Dispatch& dispatch) {
  const DispatchPlace& place = dispatch.Place();
  // In "f(50,5)" the token is "5" and `before` holds the two characters in front of it, "0" and
  // ",". After c a comma only parts the numbers, so c is left out.
  if (NumbersTaken(previousCommand_) != 1 || place.before[1] != ',' ||
      !IsAsciiDigit(place.before[0]) || !AllDigits(TokenText(dispatch))) {
    return false;
  }
  // The warning points to the comma, which stands one column before the token.
  WarnDecimalComma({place.at.line, place.at.column - 1}, std::string(TokenText(dispatch)));
  return true;
}

// "f(50,5)" as the last command: its ")" ends the reading before the digits
// after the comma are read at all, so they are what is left unread.
bool ScriptChecker::CheckUnreadDecimalComma(const ReadingEnd& end, std::string_view unread) {
  // With nothing but digits the search gives npos, and the minimum turns that into the whole
  // length.
  const std::size_t digits = std::min(unread.find_first_not_of("0123456789"), unread.size());
  // After the digits only the ")" may be left. For "5) f(10)" this is false, and CheckUnreadText
  // tells instead that whole commands were never reached.
  if (NumbersTaken(previousCommand_) != 1 || end.unreadBefore[1] != ',' ||
      !IsAsciiDigit(end.unreadBefore[0]) || digits == 0 || Trimmed(unread.substr(digits)) != ")") {
    return false;
  }
  WarnDecimalComma({end.unreadAt.line, end.unreadAt.column - 1}, std::string(unread.substr(0, digits)));
  return true;
}

// Relies on previousValue_ and previousCommand_ still being those of the number before the comma.
// The digits are passed as text, so that "f(50,05)" is shown with its 05 and not with a 5.
void ScriptChecker::WarnDecimalComma(SourcePosition comma, const std::string& digits) {
  findings_.Warn(WarningKind::kNumberCut, comma,
                 Marked("zelva takes only whole numbers. %d,%s becomes %d, and the %s after the "
                        "comma is not a command, so it does nothing."),
                 {Number(previousValue_), Text(digits), Number(previousValue_), Text(digits)});
  findings_.Note(Marked("Write a whole number without a comma, for example %c(%d)."),
                 {Letter(previousCommand_), Number(previousValue_)});
}

void ScriptChecker::CheckNumbers(const Dispatch& dispatch, char command) {
  // Once missing commas are told, the other checks are skipped: they would report the joined
  // number and the numbers it swallowed as separate mistakes.
  if (command == 'c' && CheckMissingCommas(dispatch)) return;
  bool missingTold = false;
  for (std::size_t i = 0; i < static_cast<std::size_t>(dispatch.numberCount); ++i) {
    const NumberRead& number = dispatch.numbers[i];
    if (!number.read) {
      // Only the first missing number is told: "c(5)" lacks green and blue but gets one warning,
      // for green. Numbers that were read are still checked after it.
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
  for (std::size_t i = 0; i < 2; ++i) {
    const NumberPlace& place = dispatch.Place().numbers[i];
    // In "c(0, 0 255)" the first number has no blank inside and is passed over; the second is "0
    // 255", and the note suggests "0, 255" for that piece alone.
    if (!numbers[i].read || !place.blankInside) continue;
    const std::string written = Trimmed(place.source.View());
    findings_.Warn(WarningKind::kMissingCommas, place.at,
                   Marked("The commas are missing, so zelva reads %s as one number, and c gets "
                          "too few numbers."),
                   {Quote(written, place.source.Cut())});
    findings_.Note(Marked("Put commas between the numbers: %s."), {Text(WithCommas(written))});
    return true;
  }
  return false;
}

// Tells which value zelva goes on with. A command of one number keeps the number read before, and
// so do red and green of c, but a missing blue becomes 0.
void ScriptChecker::CheckMissingNumber(const Dispatch& dispatch, char command, std::size_t index) {
  const NumberRead& number = dispatch.numbers[index];
  // A recognised slip replaces the general warning. It is looked for only when the number stopped
  // at a character inside this command: past the command's end, the character met says nothing
  // about what was typed for the number.
  if (number.stoppedInWord && !number.crossedCommandEnd && CheckSlip(dispatch, command, index)) return;
  if (command != 'c') {
    findings_.Warn(WarningKind::kMissingNumber, dispatch.Place().at,
                   Marked("%c has no number here, so zelva uses the number it read before, %d."),
                   {Letter(command), Number(number.value)});
  } else if (index < 2) {
    findings_.Warn(WarningKind::kMissingNumber, dispatch.Place().at,
                   Marked("c needs three numbers, but %s is missing. It stays %d, as in the "
                          "colour before."),
                   {Message(ComponentName(index)), Number(number.value)});
  } else {
    findings_.Warn(WarningKind::kMissingNumber, dispatch.Place().at,
                   Marked("c needs three numbers, but blue is missing. Blue becomes 0."));
  }
  if (number.stoppedInWord && !number.crossedCommandEnd) {
    const std::string_view stop = number.StopCharacter();
    // "f(delka)" and "f(:x)" get the note about variables, "f(*)" the one that quotes the
    // character.
    if (StartsName(number.StopText()) || stop == ":") {
      findings_.Note(Marked("zelva has no variables. Write the number itself, for example f(100)."));
    } else {
      findings_.Note(Marked("%s is not a number. zelva reads it as the next command."), {Quote(stop)});
    }
  }
}

// A number that is missing because of what a learner typed in its place: a
// digit without Shift on a Czech keyboard, a dash for the minus, a colour's name.
bool ScriptChecker::CheckSlip(const Dispatch& dispatch, char command, std::size_t index) {
  const NumberRead& number = dispatch.numbers[index];
  const NumberPlace& place = dispatch.Place().numbers[index];
  const std::string_view stop = number.StopText();
  const std::string_view sign = place.text.Text().View();
  // A colour's name is looked for only where the first number of c belongs. The warning quotes it
  // from the script, so "Red" keeps its capital.
  const NamedColour* colour = command == 'c' && index == 0 ? ColourNamed(stop) : nullptr;
  if (colour != nullptr) {
    findings_.Warn(WarningKind::kColourName, place.at,
                   Marked("zelva knows no names of colours: c takes three numbers, red, green and "
                          "blue, so %s does nothing here."),
                   {Quote(stop.substr(0, colour->name.size()))});
    findings_.Note(Marked("Write the colour as its numbers: c(%s)."), {Text(colour->numbers)});
    return true;
  }
  if (const auto [digits, taken] = UnshiftedDigits(stop); taken > 0) {
    const std::string typed = std::string(sign) + std::string(stop.substr(0, taken));
    // The 1 of that keyboard types a +, which the number has already taken as its sign, so it is
    // turned back into a digit here: "+éé" is meant as 100. A minus stays a minus: "-šé" becomes
    // -30.
    const std::string meant = (sign == "+" ? "1" : std::string(sign)) + digits;
    findings_.Warn(WarningKind::kCzechKeyboard, place.at,
                   Marked("%s is not a number: on a Czech keyboard, the top row types letters "
                          "unless Shift is held. %c keeps the number it read before, %d."),
                   {Quote(typed), Letter(command), Number(number.value)});
    findings_.Note(Marked("Hold Shift to type the digits, or use the number pad: %c(%s)."),
                   {Letter(command), Text(meant)});
    return true;
  }
  if (IsDash(number.StopCharacter())) {
    // "f(−50)" leads to the suggestion f(-50). When no digits follow the dash, the note shows 100
    // as an example.
    const std::string_view digits = LeadingDigits(stop.substr(number.StopCharacter().size()));
    findings_.Warn(WarningKind::kDash, place.at,
                   Marked("%s is a dash, not the minus sign zelva reads, so %c keeps the number "
                          "it read before, %d."),
                   {Quote(number.StopCharacter()), Letter(command), Number(number.value)});
    findings_.Note(Marked("Type the minus with the '-' key: %c(-%s)."),
                   {Letter(command), Text(digits.empty() ? "100" : digits)});
    return true;
  }
  return false;
}

// "f(3*50)": the number stops at a sign of arithmetic with a number after it.
bool ScriptChecker::CheckArithmetic(const Dispatch& dispatch, std::size_t index, char command) {
  const NumberRead& number = dispatch.numbers[index];
  const std::string_view stop = number.StopText();
  const char sign = stop.empty() ? '\0' : stop[0];
  const std::string_view right = LeadingDigits(stop.substr(1));
  if (std::string_view("+-*/").find(sign) == std::string_view::npos || sign == '\0' || right.empty() ||
      right.size() > 9) {
    return false;
  }
  const NumberPlace& place = dispatch.Place().numbers[index];
  // Placed at the sign and not at the start of the number, as the number itself was read well. The
  // quote is the sign and its digits, "*50" for "f(3*50)".
  findings_.Warn(WarningKind::kArithmetic, place.stopAt,
                 Marked("zelva does no arithmetic: %c uses %d, and %s is read as a new command."),
                 {Letter(command), Number(number.value), Quote(stop.substr(0, 1 + right.size()))});
  // For "f(3*50)" this works out 3 * 50, and the note offers f(150). Nine digits at most were let
  // through above, so stoll cannot run out of range.
  const std::optional<std::int64_t> result = Worked(number.value, sign, std::stoll(std::string(right)));
  if (result) {
    findings_.Note(Marked("Work it out and write the result: %c(%d)."), {Letter(command), Number(*result)});
  } else {
    // Reached when there is no whole result that zelva could read, as for "f(10/4)", so no number
    // is suggested.
    findings_.Note(Marked("Work it out and write the result as one whole number."));
  }
  return true;
}

// "f(1éé)": the digits typed after the first one without Shift on a Czech
// keyboard cut the number short.
bool ScriptChecker::CheckUnshiftedAfterDigits(const Dispatch& dispatch, std::size_t index,
                                              char command) {
  const NumberRead& number = dispatch.numbers[index];
  const std::string_view stop = number.StopText();
  const auto [digits, taken] = UnshiftedDigits(stop);
  if (taken == 0) return false;
  const NumberPlace& place = dispatch.Place().numbers[index];
  const std::string written = Trimmed(place.source.View());
  // The same number in two forms: `written` is quoted as it stands in the script, and `read` is
  // what the meant digits are joined to. "f(1éé)" quotes "1éé" and suggests "1" and "00" together,
  // 100.
  const std::string read(place.text.Text().View());
  findings_.Warn(WarningKind::kCzechKeyboard, place.at,
                 Marked("%s is not a number: on a Czech keyboard, the top row types letters "
                        "unless Shift is held. %c uses %d, and the rest is read as a new command."),
                 {Quote(written + std::string(stop.substr(0, taken))), Letter(command),
                  Number(number.value)});
  findings_.Note(Marked("Hold Shift to type the digits, or use the number pad: %c(%s)."),
                 {Letter(command), Text(read + digits)});
  return true;
}

void ScriptChecker::CheckNumberText(const Dispatch& dispatch, std::size_t index, char command) {
  const NumberRead& number = dispatch.numbers[index];
  const bool cut = number.stoppedInWord && !number.crossedCommandEnd;
  // A number that needs no remark leaves here, before Place() is asked for, since finding a place
  // costs a walk through the script.
  if (!number.MayNeedText() && !cut) return;
  const NumberPlace& place = dispatch.Place().numbers[index];
  const NumberText& text = place.text;
  const auto written = [&text] { return Quote(text.Text().View(), text.Text().Cut()); };
  // A number that wraps is not told as octal as well. Either kind may also be cut short, so the
  // check of where it stopped still follows.
  if (text.Wraps()) {
    findings_.Warn(WarningKind::kWraps, place.at, Marked("%s is too big for zelva. It turns into %d."),
                   {written(), Number(number.value)});
  } else if (text.OctalChangesValue()) {
    // "010" is read as octal and gives 8, so it is told; "07" is 7 either way and passes.
    findings_.Warn(WarningKind::kOctal, place.at,
                   Marked("A 0 at the front changes the number: zelva reads %s as %d."),
                   {written(), Number(number.value)});
    findings_.Note(Marked("Leave out the 0 at the front."));
  }
  // Each of the two checks returns true once it has warned, which keeps the general warning away.
  // The order sorts out a "+": "f(1+2)" is arithmetic, while "f(1+é)" has no digit after the sign,
  // goes on to the keyboard check and leads to f(110).
  if (!cut || CheckArithmetic(dispatch, index, command) ||
      CheckUnshiftedAfterDigits(dispatch, index, command)) {
    return;
  }
  const char stop = static_cast<char>(number.stopByte);
  findings_.Warn(WarningKind::kNumberCut, place.stopAt,
                 Marked("The number stops at %s. %c uses %d, and the rest is read as a new "
                        "command."),
                 {Quote(number.StopCharacter()), Letter(command), Number(number.value)});
  if (stop == '.' || stop == ',') {
    findings_.Note(Marked("zelva takes only whole numbers. Write one, for example %c(%d)."),
                   {Letter(command), Number(number.value)});
  } else if (stop == '8' || stop == '9') {
    // The 0 makes the number octal, where 8 and 9 are no digits: "f(090)" ends after the 0 and
    // stops at the 9.
    findings_.Note(Marked("A number with a 0 at the front cannot have the digits 8 or 9. Leave "
                          "out the 0 at the front."));
  } else if (IsCommandLetter(stop)) {
    // A command letter directly after the digits looks like the start of the next command:
    // "f(100r(90)" stops at the r.
    findings_.Note(Marked("Is a ')' missing here?"));
  }
}

void ScriptChecker::CheckColourRange(const Dispatch& dispatch, std::size_t index) {
  const NumberRead& number = dispatch.numbers[index];
  // Both ends belong to the range, so 0 and 255 pass. 300 is told as becoming 255, and -5 as
  // becoming 0.
  if (number.value >= 0 && number.value <= 255) return;
  findings_.Warn(WarningKind::kColourRange, dispatch.Place().numbers[index].at,
                 Marked("Colour numbers go from 0 to 255, so %d becomes %d."),
                 {Number(number.value), Number(std::clamp(number.value, 0, 255))});
}

void ScriptChecker::CheckMove(const Dispatch& dispatch) {
  // Kept whether or not the move draws: if nothing is drawn by the end, CheckNothingDrawn points
  // to this place.
  if (!firstMove_) firstMove_ = dispatch.Place().at;
  lineDrawn_ = lineDrawn_ || dispatch.effect == Effect::kLine;
  // Told once for the whole script, as a turtle that has left the picture may stay outside for
  // many moves. Only the end of each move is tested, and moves with the pen up count too.
  if (!offPictureReported_ &&
      (!OnPicture(dispatch.after.x, kCentreX, canvas::kPictureSize.width) ||
       !OnPicture(dispatch.after.y, kCentreY, canvas::kPictureSize.height))) {
    offPictureReported_ = true;
    // The centre is added to turn offsets into picture coordinates, so that they can be compared
    // with the range in the same sentence. As in OnPicture, the sum is made in 64 bits.
    findings_.Warn(WarningKind::kOffPicture, dispatch.Place().at,
                   Marked("This move goes off the picture. It ends at (%lld, %lld), but the "
                          "picture goes only from 0 to %d."),
                   {Number(static_cast<std::int64_t>(dispatch.after.x) + kCentreX),
                    Number(static_cast<std::int64_t>(dispatch.after.y) + kCentreY),
                    Number(canvas::kPictureSize.width - 1)});
  }
}

// Only the first "p" of each kind is looked for, which costs one walk each.
void ScriptChecker::NotePen(const Dispatch& dispatch) {
  if (dispatch.effect == Effect::kPenDown && !firstPenDown_) firstPenDown_ = dispatch.Place().at;
  if (dispatch.effect == Effect::kPenUp && !firstPenUp_) {
    firstPenUp_ = dispatch.Place().at;
    // Kept with the place, because the notes written at the end repeat the number, as in "p(0)
    // lifts the pen", when this dispatch is long past.
    firstPenUpWidth_ = dispatch.numbers[0].value;
  }
}

void ScriptChecker::OnEnd(const ReadingEnd& end) {
  // Has to run before the other two: it speaks of a script without f only when there are no
  // findings yet, and a warning about unread text or Ctrl-Z added earlier would silence it.
  CheckNothingDrawn(end);
  if (end.unread) CheckUnreadText(end);
  if (end.endedByCtrlZ) {
    findings_.Warn(WarningKind::kCtrlZ, end.textEnd,
                   Marked("Here is an end-of-file mark (Ctrl-Z, byte 26). zelva stops reading "
                          "here, so nothing after it is drawn."));
  }
}

// Moving with the pen still up is a common way to start somewhere else; it
// is a mistake only when no move draws anything at all.
void ScriptChecker::CheckNothingDrawn(const ReadingEnd& end) {
  // At the move limit the reading was broken off, so nothing can be said about what the rest of
  // the script would draw.
  if (lineDrawn_ || end.reason == EndReason::kMoveLimit) return;
  if (!firstMove_) {
    // Text that is left unread means the script is not empty, even when no command was carried
    // out; CheckUnreadText explains that case.
    if (dispatches_ == 0 && !end.unread) {
      findings_.Warn(WarningKind::kEmpty, SourcePosition{},
                     Marked("There are no commands in this script, so nothing is drawn."));
      findings_.Note(Marked("Commands look like this: p(1) f(100) r(90)."));
    } else if (dispatches_ > 0 && findings_.Total() == 0) {
      // Only when nothing else was found. If "F(100)" was already told as unknown, that warning
      // explains why the turtle did not move.
      findings_.Warn(WarningKind::kNothingDrawn, SourcePosition{},
                     Marked("Nothing is drawn: there is no f in this script to move the turtle."));
      findings_.Note(Marked("To move forward, write f(100)."));
    }
    return;
  }
  if (firstPenDown_) {
    findings_.Warn(WarningKind::kPenUp, *firstMove_,
                   Marked("Nothing is drawn: the pen goes down only after the last move."));
    findings_.Note(*firstPenDown_, Marked("Here the pen goes down. Move this p before the first f."));
  } else if (firstPenUp_) {
    // Reached when no p put the pen down but at least one lifted it. For "p(0) f(100)" the warning
    // stands at the f, where a line was expected, and the note at the p that has to change.
    findings_.Warn(WarningKind::kPenUp, *firstMove_,
                   Marked("Nothing is drawn: the pen never goes down. p(%d) lifts the pen, "
                          "because only a number above 0 puts it down."),
                   {Number(firstPenUpWidth_)});
    findings_.Note(*firstPenUp_,
                   Marked("Here p(%d) lifts the pen. Write p(1) instead, or a bigger number for a "
                          "thicker pen."),
                   {Number(firstPenUpWidth_)});
  } else {
    findings_.Warn(WarningKind::kPenUp, *firstMove_,
                   Marked("Nothing is drawn: the pen is up at the start, and no p puts it down."));
    findings_.Note(Marked("Write p(1) before the first f."));
  }
}

void ScriptChecker::CheckUnreadText(const ReadingEnd& end) {
  std::string_view text = end.unreadSource.text.View();
  // A cut text does not end where the script does, so its blanks stay. If there are only blanks,
  // npos + 1 wraps round to 0 and leaves an empty view.
  if (!end.unreadSource.text.Cut()) text = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
  const Argument shown = Quote(text, end.unreadSource.text.Cut());
  // Asked first, because text left over at the limit is no mistake of the learner, and none of the
  // explanations below would be true of it.
  if (end.reason == EndReason::kMoveLimit) {
    findings_.Warn(WarningKind::kMoveLimit, end.unreadAt,
                   Marked("Drawing stops here: the limit of %d moves is reached."),
                   {Number(end.moveLimit)});
  } else if (!end.unreadAfterLastCommand && CheckUnreadDecimalComma(end, text)) {
    return;
  } else if (!end.unreadAfterLastCommand) {
    // "f(50,5) f(10)" has two ')', so two commands are read: the f and the stray 5. The f(10) is
    // then never reached, although nothing is wrong with it.
    findings_.Warn(WarningKind::kNeverRead, end.unreadAt,
                   Marked("zelva never gets to %s or anything after it, so none of it is drawn."),
                   {shown});
    findings_.Note(Marked("zelva reads one command for each ')' in the script (%llu here). The "
                          "mistakes above used some of them up."),
                   {Number(static_cast<std::int64_t>(end.commandEnds))});
  } else {
    findings_.Warn(WarningKind::kTextAfterEnd, end.unreadAt,
                   Marked("%s comes after the last ')', so zelva never reads it."), {shown});
    // Only the first cause that fits gets a note: another language, then an opening parenthesis in
    // the unread text, then a script with no ')' at all, such as "f 100 r 90", and last a ';'
    // after the final command. Other text gets the warning alone.
    if (HoldsBlockOrVariable(text) || IsOtherLanguageWord(LeadingWord(text))) {
      findings_.Note(Marked("zelva has no loops, blocks or variables."));
    } else if (end.unreadHasOpening) {
      findings_.Note(Marked("Every command ends with ')'. Is one missing?"));
    } else if (end.commandEnds == 0) {
      findings_.Note(Marked("Numbers go in parentheses, for example f(100) r(90)."));
    } else if (text[0] == ';') {
      findings_.Note(Marked("zelva needs no ';' after a command."));
    }
  }
}

}  // namespace zelva::learner
