// What --check reports, and where, for each trap of the reading rules; and
// that scripts written as meant get no warning at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "check/diagnostics.h"
#include "check/explain_printer.h"
#include "check/script_input.h"
#include "files/file_byte_source.h"
#include "learner/script_bytes.h"
#include "learner/script_checker.h"
#include "learner/script_reading.h"
#include "learner/wording.h"
#include "scripts/byte_sink.h"
#include "scripts/command_reader.h"
#include "scripts/script_normaliser.h"
#include "scripts/text_reader.h"

namespace {

using namespace zelva::check;
using namespace zelva::learner;

// A script in a scratch file, removed afterwards.
class ScriptFile {
 public:
  // mkstemp replaces the X characters in place, so the name has to be a writable array. It also
  // creates the file, which keeps two tests running at once from sharing a script.
  explicit ScriptFile(const std::string& text) {
    char name[] = "/tmp/zelva-check-test-XXXXXX";
    const int fd = ::mkstemp(name);
    path_ = name;
    // The temporary stream is flushed and closed at the end of this statement, so the whole script
    // is on disk before a reader opens it. The bytes go out unchanged, which the CR, Ctrl-Z and
    // byte order mark cases depend on.
    std::ofstream(path_, std::ios::binary) << text;
    ::close(fd);
  }
  ~ScriptFile() { std::remove(path_.c_str()); }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Runs a sink over the script and returns what it wrote, with the file name
// replaced by "s".
template <typename MakeSink>
std::string RunSink(const std::string& text, std::int32_t moveLimit, MakeSink makeSink) {
  // The script file lives until the function returns, and the input that reads it ends with the
  // inner block. The caller's function gets the output stream and a `read` function, and has to
  // call `read` with its own sink, otherwise nothing is read and the result is empty.
  const ScriptFile file(text);
  std::FILE* out = std::tmpfile();
  {
    const ScriptInput input(file.Path(), moveLimit);
    makeSink(out, [&](DispatchSink& sink) { ReadScript(input, sink); });
  }
  std::string written;
  // A stream open for both writing and reading needs a repositioning call between the two. This
  // one also flushes what the sink has written.
  std::rewind(out);
  // `c` is an int so that EOF stays distinct from the byte 0xFF.
  for (int c = std::fgetc(out); c != EOF; c = std::fgetc(out)) written += static_cast<char>(c);
  std::fclose(out);
  return written;
}

// "LINE:COLUMN kind" for every warning, in order.
std::vector<std::string> WarningsOf(const std::string& text, std::int32_t moveLimit = 1000000) {
  // The checker puts its warnings into the findings of `diagnostics`, so that object is built
  // first and outlives it. Finish comes once the script has been read to its end. The text that
  // comes back is then cut into lines, and only the place and kind of each warning are kept.
  const std::string written = RunSink(text, moveLimit, [](std::FILE* out, auto read) {
    Diagnostics diagnostics("s", out);
    ScriptChecker checker(diagnostics.Findings());
    read(checker);
    diagnostics.Finish();
  });
  std::vector<std::string> warnings;
  std::istringstream lines(written);
  for (std::string line; std::getline(lines, line);) {
    const auto warning = line.find(": warning: ");
    // Notes are printed on lines of their own and are passed over here.
    if (warning == std::string::npos) continue;
    // The last " [" is the one that opens the kind, as the message before it may hold brackets of
    // its own.
    const auto kind = line.rfind(" [");
    // For "s:1:6: warning: ... [octal]" the marker is found at index 5, so three characters from
    // index 2 give "1:6". From the kind, the " [" in front and the "]" at the end are dropped,
    // which leaves "1:6 octal".
    warnings.push_back(line.substr(2, warning - 2) + " " +
                       line.substr(kind + 2, line.size() - kind - 3));
  }
  return warnings;
}

// Works as WarningsOf does, but returns the printed text whole, and there is no Finish step: the
// reader passes each dispatch on to the printer.
std::string ExplainOf(const std::string& text, std::int32_t moveLimit = 1000000) {
  return RunSink(text, moveLimit, [](std::FILE* out, auto read) {
    ExplainPrinter printer("s", out);
    ExplainReader explain(printer);
    read(explain);
  });
}

struct TrapCase {
  // Becomes part of the test's name, so it has to be unique in the table and made of letters,
  // digits and underscores.
  const char* name;
  // Ends at the first zero byte, so a case cannot hold one inside its script.
  const char* script;
  // The complete list in the order of the output, not a selection from it.
  std::vector<std::string> warnings;
};

// Test names that stay the same from build to build.
void PrintTo(const TrapCase& c, std::ostream* out) { *out << c.name; }

class Traps : public testing::TestWithParam<TrapCase> {};

// Whole lists are compared, so a surplus warning or a changed order fails just as a missing
// warning does.
TEST_P(Traps, AreReportedWhereTheyHappen) {
  EXPECT_EQ(WarningsOf(GetParam().script), GetParam().warnings) << GetParam().script;
}

// Lines and columns count from 1, and columns count bytes: the byte order mark fills columns 1 to
// 3, which puts the f after "p(1) " at 1:9. A warning about a number points into the number, not
// at its command: in "p(1) f(50.5)" the f is at 6 and the cut is reported at 10, where the point
// stands. The number in `wraps` is 2^32 + 90, too large for 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Check, Traps,
    testing::Values(
        TrapCase{"comment_swallows_pen",
                 "# my square\np(2) f(100)",
                 {"1:1 hidden-command", "2:6 never-read"}},
        TrapCase{"semicolons", "p(2); f(100);", {"1:5 hidden-command", "1:9 never-read"}},
        TrapCase{"stray_word_changes_command", "p(1) f(10) length f(20)", {"1:12 hidden-command"}},
        TrapCase{"upper_case", "p(1) F(100) f(5)", {"1:6 unknown-command", "1:13 never-read"}},
        TrapCase{
            "other_turtle_names", "p(1) bk(10) pd(3)", {"1:6 unknown-command", "1:13 never-read"}},
        TrapCase{"name_of_another_meaning", "p(1) pd(3) f(1)", {"1:6 name-read-as"}},
        TrapCase{"logo_without_parentheses", "fd 100 rt 90", {"1:1 text-after-end"}},
        TrapCase{"repeat_loop",
                 "p(1) repeat 4 [f(100) r(90)]",
                 {"1:6 other-language", "1:28 text-after-end"}},
        TrapCase{"point_in_number", "p(1) f(50.5)", {"1:10 number-cut", "1:10 never-read"}},
        TrapCase{"variable", "p(1) f(size)", {"1:6 missing-number", "1:8 never-read"}},
        TrapCase{"octal", "p(1)\nf(010)", {"2:3 octal"}},
        TrapCase{"octal_eight", "p(1) f(08)", {"1:9 number-cut", "1:9 never-read"}},
        TrapCase{"wraps", "p(1) r(4294967386)", {"1:8 wraps"}},
        TrapCase{"colour_clamped", "c(300, -5, 128)", {"1:3 colour-range", "1:8 colour-range"}},
        TrapCase{"colour_missing_blue", "c(1,2) p(1)", {"1:1 missing-number"}},
        TrapCase{"extra_number", "p(1) f(10, 20) f(5)", {"1:12 extra-text", "1:16 never-read"}},
        TrapCase{"missing_parenthesis", "p(1) f(10) f(20", {"1:12 text-after-end"}},
        TrapCase{"pen_never_down", "f(10) p(0) f(10)", {"1:1 pen-up"}},
        TrapCase{"leaves_picture", "p(1) f(100)\nf(300)", {"2:1 off-picture"}},
        TrapCase{"ctrl_z", "p(1) f(1)\x1a f(2)", {"1:10 ctrl-z"}},
        TrapCase{
            "byte_order_mark", "\xEF\xBB\xBFp(1) f(1)", {"1:1 hidden-command", "1:9 never-read"}},
        TrapCase{"crlf_lines", "p(1)\r\nF(1)\r\n", {"2:1 unknown-command", "2:3 never-read"}},
        TrapCase{"pen_lifted_by_zero", "p(0) f(100)", {"1:6 pen-up"}},
        TrapCase{"pen_lifted_by_negative", "p(-1)\nf(100) r(90) f(100)", {"2:1 pen-up"}},
        TrapCase{"pen_down_after_last_move", "f(100) p(1)", {"1:1 pen-up"}},
        TrapCase{"empty_file", "", {"1:1 empty"}},
        TrapCase{"blank_file", "  \r\n\t\n", {"1:1 empty"}},
        TrapCase{"no_forward_move", "p(1) r(90)", {"1:1 nothing-drawn"}},
        TrapCase{"colour_without_commas", "p(1) c(0 0 255) f(1)", {"1:8 missing-commas"}},
        TrapCase{"decimal_comma", "p(1) f(50,5) r(1)", {"1:10 number-cut", "1:14 never-read"}},
        TrapCase{"no_break_space",
                 "p(1)\xC2\xA0" "f(100)",
                 {"1:5 hidden-command", "1:9 never-read"}},
        TrapCase{"zero_width_space",
                 "p(1) f(1)\xE2\x80\x8B" "f(100)",
                 {"1:10 hidden-command", "1:15 never-read"}},
        // Told in the order of the script, whatever kind comes first.
        TrapCase{"source_order",
                 "f(10) r(010)\nr(90) F(1)\nf(1)",
                 {"1:1 pen-up", "1:9 octal", "2:7 unknown-command", "3:1 never-read"}}),
    [](const testing::TestParamInfo<TrapCase>& param) { return std::string(param.param.name); });

// Covers the forms that look like traps but are not: CRLF line ends, a hexadecimal number, digits
// with spaces between them, the longer command names, a negative move, and a move with the pen up
// after something has been drawn.
TEST(Check, ScriptsWrittenAsMeantGetNoWarning) {
  for (const char* script :
       {"p(2) f(100) r(90) f(100) r(90) f(100) r(90) f(100) r(90)",
        "p(1)\r\nc(255, 0, 0)\r\nforward(0x10)\r\nl(45)\r\n", "p ( 3 ) f ( 1 0 0 )",
        "pen(1) right(90) fd(20) lt(90) color(0,0,255) f(-20) p(0) f(5)"}) {
    EXPECT_EQ(WarningsOf(script), std::vector<std::string>()) << script;
  }
}

TEST(Check, OffPictureWarningSaysWhereTheMoveEndsAndWhatIsDrawn) {
  const std::string written =
      RunSink("p(1) f(100)\nf(300)", 1000000, [](std::FILE* out, auto read) {
        Diagnostics diagnostics("s", out);
        ScriptChecker checker(diagnostics.Findings());
        read(checker);
        diagnostics.Finish();
      });
  // The turtle starts at (350, 350) facing up, and y grows downwards. f(100) takes it to y = 250,
  // and f(300) to 250 - 300 = -50, above the top edge at 0.
  EXPECT_EQ(
      written,
      "s:2:1: warning: This move goes off the picture. It ends at (350, -50), but the picture "
      "goes only from 0 to 699. [off-picture]\n");
}

// What a learner typed where a number belongs: the first warning's kind and
// the note that tells what to write instead (the pen put down first, so that
// nothing else is said before).
std::string FirstSlip(const std::string& text) {
  const std::string written = RunSink("p(1) " + text, 1000000, [](std::FILE* out, auto read) {
    Diagnostics diagnostics("s", out);
    ScriptChecker checker(diagnostics.Findings());
    read(checker);
    diagnostics.Finish();
  });
  // Both searches take the first match, so the first note printed is taken to belong to the first
  // warning. A case whose first warning has no note would pick up a later one.
  const auto kind = written.find(" [");
  const auto note = written.find(": note: ");
  // Without a warning or a note the whole output is returned, so the failed comparison shows what
  // was printed.
  if (kind == std::string::npos || note == std::string::npos) return written;
  // The 8 is the length of ": note: ". The note is taken up to its line end, without the newline.
  return written.substr(kind + 2, written.find(']', kind) - kind - 2) + ": " +
         written.substr(note + 8, written.find('\n', note) - note - 8);
}

// On the Czech top row + stands for 1, ě for 2, í for 9 and é for 0, so "+éé" is 100. The word
// šířka starts with letters of that row but goes on with others, so it counts as a variable. A
// result is offered only when it is a usable whole number: 100/3 is not whole, and 3*999999999 is
// 2999999997, beyond the signed 32-bit limit of 2147483647. A colour has to match as a whole word,
// in either case, so "bluegreen" is none.
TEST(Check, SlipsWhereANumberBelongsAreNamed) {
  const struct {
    // Literals are split after some escapes, as in "\x92" "100", because a hexadecimal escape
    // would otherwise take in the digits that follow it.
    const char* script;
    const char* slip;
  } cases[] = {
      {"p(\xC4\x9B)", "czech-keyboard: Hold Shift to type the digits, or use the number pad: p(2)."},
      {"f(+\xC3\xA9\xC3\xA9)", "czech-keyboard: Hold Shift to type the digits, or use the number pad: f(100)."},
      {"r(\xC3\xAD\xC3\xA9)", "czech-keyboard: Hold Shift to type the digits, or use the number pad: r(90)."},
      {"f(\xC5\xA1\xC3\xAD\xC5\x99ka)", "missing-number: zelva has no variables. Write the number itself, for example f(100)."},
      {"f(\xE2\x88\x92" "100)", "dash: Type the minus with the '-' key: f(-100)."},
      {"f(\xE2\x80\x94" "5)", "dash: Type the minus with the '-' key: f(-5)."},
      {"f(3*50)", "arithmetic: Work it out and write the result: f(150)."},
      {"f(50+50)", "arithmetic: Work it out and write the result: f(100)."},
      {"f(100-40)", "arithmetic: Work it out and write the result: f(60)."},
      {"f(100/3)", "arithmetic: Work it out and write the result as one whole number."},
      {"f(3*999999999)", "arithmetic: Work it out and write the result as one whole number."},
      {"c(Blue)", "colour-name: Write the colour as its numbers: c(0, 0, 255)."},
      {"c(\xC4\x8D" "erven\xC3\xA1)", "colour-name: Write the colour as its numbers: c(255, 0, 0)."},
      {"c(bluegreen)", "missing-number: zelva has no variables. Write the number itself, for example f(100)."},
  };
  for (const auto& c : cases) EXPECT_EQ(FirstSlip(c.script), c.slip) << c.script;
}

TEST(Check, MoveLimitStopsTheReadingWhereTheReplayWould) {
  // Only forward moves count towards the limit, not p(1). Two are allowed, so the warning stands
  // at the third f, in column 16.
  EXPECT_EQ(WarningsOf("p(1) f(1) f(2) f(3)", 2), std::vector<std::string>{"1:16 move-limit"});
}

TEST(Check, WarningsOfOneKindAreCappedAndCounted) {
  std::string script = "p(1)";
  for (int i = 0; i < 25; ++i) script += " F(1)";
  const std::vector<std::string> warnings = WarningsOf(script);
  EXPECT_EQ(warnings.size(), FindingList::kShownPerKind + 1);  // and the one never-read
  // A second run is needed because WarningsOf drops the note lines, and the note with the count is
  // what is checked here.
  const std::string written = RunSink(script, 1000000, [](std::FILE* out, auto read) {
    Diagnostics diagnostics("s", out);
    ScriptChecker checker(diagnostics.Findings());
    read(checker);
    diagnostics.Finish();
  });
  // The 3 depends on both the 25 repeats and the cap, so a change to either needs a new number
  // here. The size check above follows the constant by itself.
  EXPECT_NE(written.find("s: note: 3 more [unknown-command] warnings are not shown."), std::string::npos)
      << written;
}

TEST(Explain, OneLinePerDispatchWithItsEffect) {
  // The first heading is -90, straight up, so r(45) gives -45. A move of 10 then shifts x and y by
  // about 7.07 each, rounded to (357, 343). F(3) takes two lines, as the F and the 3 are each
  // dispatched as a command. The f() at the very end gets no line.
  EXPECT_EQ(ExplainOf("p(2) c(300,-5,128)\n  r(45) f(10) F(3) p(0) f()"),
            "s:1:1: p 2: pen down, width 2\n"
            "s:1:6: c 300 -5 128: colour 255, 0, 128\n"
            "s:2:3: r 45: turn to heading -45\n"
            "s:2:9: f 10: line from (350, 350) to (357, 343)\n"
            "s:2:15: F: not a command: nothing happens\n"
            "s:2:17: 3: not a command: nothing happens\n"
            "s:2:20: p 0: pen up\n");
}

TEST(Explain, StopsWhereTheReplayStops) {
  // The limit of one move ends the output after the first f, and no line tells of the second.
  EXPECT_EQ(ExplainOf("p(1) f(1) f(2)", 1),
            "s:1:1: p 1: pen down, width 1\n"
            "s:1:6: f 1: line from (350, 350) to (350, 349)\n");
  // An f() with more script after it is shown as a move by 0, with the number in brackets. 010 is
  // octal, so the move is 8 long, and at heading 0 it goes right, from x = 350 to 358.
  EXPECT_EQ(ExplainOf("f() r(90) f(010)"),
            "s:1:1: f (0): move without drawing from (350, 350) to (350, 350)\n"
            "s:1:5: r 90: turn to heading 0\n"
            "s:1:11: f 8: move without drawing from (350, 350) to (358, 350)\n");
}

// What the learners' reader hands a front end: a record per warning with the
// message it names and the numbers and script text that message is about,
// worded only by the front end.
TEST(Findings, CarryTheNumbersAndTextTheyConcern) {
  const ScriptFile file("p(1)\nf(010) f(5, 6) f(1)");
  const ScriptInput input(file.Path());
  FindingList findings;
  ScriptChecker checker(findings);
  ReadScript(input, checker);
  findings.Finish();
  // A fatal check, because the lines below index into the list.
  ASSERT_EQ(findings.Kept().size(), 3u);  // and f(1), never read
  const Finding& octal = findings.Kept()[0];
  EXPECT_EQ(octal.kind, WarningKind::kOctal);
  EXPECT_EQ(octal.warning.at.line, 2u);
  EXPECT_EQ(octal.warning.at.column, 3u);
  ASSERT_EQ(octal.warning.arguments.size(), 2u);
  // The first argument is the number as the script spells it, the second the value read from it:
  // octal 010 is 8.
  EXPECT_EQ(octal.warning.arguments[0].type, Argument::Type::kQuoted);
  EXPECT_EQ(octal.warning.arguments[0].text, "010");
  EXPECT_EQ(octal.warning.arguments[1].number, 8);
  EXPECT_EQ(Worded(octal.warning, English()), "A 0 at the front changes the number: zelva reads '010' as 8.");
  // A message whose format is made by a format: "%c takes ... %%s".
  const Finding& extra = findings.Kept()[1];
  EXPECT_EQ(extra.kind, WarningKind::kExtraText);
  EXPECT_EQ(Worded(extra.warning, English()),
            "f takes only one number, so zelva reads the extra '6' as a new command. That is "
            "not a command, so nothing happens.");
  EXPECT_STREQ(KindName(extra.kind), "extra-text");
}

// A page holds the script in memory: reading it there finds what reading
// its file finds, at the same places, with no file made.
TEST(Findings, AreTheSameFromBytesInMemory) {
  // Brings together a CR, an unknown command, an octal number and text after Ctrl-Z, places where
  // two ways of reading the bytes could come apart.
  const std::string script = "p(1)\r\nF(1) f(010)\x1a f(2)";
  const ScriptFile file(script);
  FindingList fromFile;
  ScriptChecker fileChecker(fromFile);
  // The temporary input lives until the end of the full expression, so it is there for the whole
  // reading.
  ReadScript(ScriptInput(file.Path()), fileChecker);
  FindingList fromBytes;
  ScriptChecker bytesChecker(fromBytes);
  ReadScriptBytes(script, 1000000, bytesChecker);
  ASSERT_EQ(fromBytes.Kept().size(), fromFile.Kept().size());
  // Two empty lists would agree as well, so this makes sure that there is something to compare.
  ASSERT_GE(fromFile.Kept().size(), 3u);
  for (std::size_t i = 0; i < fromFile.Kept().size(); ++i) {
    EXPECT_EQ(fromBytes.Kept()[i].kind, fromFile.Kept()[i].kind);
    EXPECT_EQ(Worded(fromBytes.Kept()[i].warning, English()), Worded(fromFile.Kept()[i].warning, English()));
    EXPECT_EQ(fromBytes.Kept()[i].warning.at.column, fromFile.Kept()[i].warning.at.column);
  }
}

// The bytes of the command file a script becomes.
std::size_t CommandFileSize(const std::string& script) {
  // Measured with the real normaliser, so the offsets worked out from it follow its rules instead
  // of a copy of them.
  std::string commands;
  zelva::scripts::StringByteSink out(commands);
  zelva::scripts::ScriptNormaliser normaliser;
  normaliser.Feed({reinterpret_cast<const unsigned char*>(script.data()), script.size()}, out);
  return commands.size();
}

// "p(1) r(00…0) f(NUMBER" and then `stop`, the zeros putting the first byte
// of `stop` at offset `at` of the command file.
std::string StopAt(std::size_t at, const std::string& number, const std::string& stop) {
  // The size without zeros is what comes before `stop`, and each zero adds one byte to it. `at`
  // must not be smaller than that size, as the unsigned subtraction would wrap round. However many
  // zeros there are, r still turns by 0.
  const std::size_t zeros = at - CommandFileSize("p(1)r()f(" + number);
  return "p(1)r(" + std::string(zeros, '0') + ")f(" + number + stop;
}

// The reader takes the command file 16 KiB at a time: what a number stops
// at is read whole where the block ends inside it.
TEST(Findings, WhereANumberStopsAcrossTheReadersBlockEdgeIsReadWhole) {
  // Has to equal the reader's block size. With another value the cases would still pass, but would
  // no longer split a character.
  constexpr std::size_t kBlockEdge = 16 * 1024;
  const struct {
    const char* stop;
    // With 2 for the three-byte euro sign, `stop` begins at 16384 - 2 = 16382: two bytes end one
    // block and the third opens the next.
    std::size_t beforeEdge;  // of its bytes
    const char* warning;
  } cases[] = {
      {"\xC3\xA9x)", 1, "The number stops at '\xC3\xA9'. f uses 1, and the rest is read as a new command."},
      {"\xE2\x82\xACx)", 1, "The number stops at '\xE2\x82\xAC'. f uses 1, and the rest is read as a new command."},
      {"\xE2\x82\xACx)", 2, "The number stops at '\xE2\x82\xAC'. f uses 1, and the rest is read as a new command."},
      {"\xF0\x9F\x90\xA2x)", 3,
       "The number stops at '\xF0\x9F\x90\xA2'. f uses 1, and the rest is read as a new command."},
      {"*50)", 1, "zelva does no arithmetic: f uses 1, and '*50' is read as a new command."},
      {"\xC3\xA9\xC3\xA9)", 1,
       "'1\xC3\xA9\xC3\xA9' is not a number: on a Czech keyboard, the top row types letters unless "
       "Shift is held. f uses 1, and the rest is read as a new command."},
  };
  for (const auto& c : cases) {
    const std::string script = StopAt(kBlockEdge - c.beforeEdge, "1", c.stop);
    FindingList findings;
    ScriptChecker checker(findings);
    ReadScriptBytes(script, 1000000, checker);
    findings.Finish();
    ASSERT_FALSE(findings.Kept().empty()) << c.stop;
    // The split is printed too, since the same `stop` appears with more than one.
    EXPECT_EQ(Worded(findings.Kept()[0].warning, English()), c.warning) << c.stop << " " << c.beforeEdge;
  }
}

// The readers' position, on which every reported column rests, counts the
// bytes delivered after the text rules, across the reader's buffer refills.
TEST(TextReader, ConsumedCountsDeliveredBytesAcrossRefills) {
  // More than four blocks of 16 KiB, which are 65536 bytes, so the count has to carry on over
  // several refills.
  std::string text(70000, 'a');
  text += "\r\n f 123\r\n";
  const ScriptFile file(text);
  zelva::scripts::TextReader reader(std::make_unique<zelva::files::FileByteSource>(
      zelva::files::OpenForReading(file.Path()), file.Path()));
  zelva::scripts::TokenBuffer token{};
  ASSERT_TRUE(zelva::scripts::ReadToken(reader, token));
  // The line end that stops the token is not consumed yet.
  EXPECT_EQ(reader.Consumed(), 70000u);
  ASSERT_TRUE(zelva::scripts::ReadToken(reader, token));
  // The three bytes are the newline, the space and the f.
  EXPECT_EQ(reader.Consumed(), 70000u + 3);  // the CR is never delivered
  std::int32_t number = 0;
  zelva::scripts::ReadNumber(reader, number);
  EXPECT_EQ(number, 123);
  // Four more bytes, the space and the three digits. The line end after the number is left unread.
  EXPECT_EQ(reader.Consumed(), 70000u + 7);
}

}  // namespace
