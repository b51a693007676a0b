/*
 * Replays small command files written to a temp directory and compares the calls made on a
 * recording canvas, line by line, with the expected ones. The table covers number parsing, turtle
 * moves, pen and colour handling, limits, the marker on the last move and 32-bit wrap-around. Its
 * expected lists leave out the shared start calls, which are put in front just before comparing.
 * Two further tests cover an absent command file and the independence of successive replays.
 */
#include "files/command_file_replay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "canvas/trace_sinks.h"
#include "common/exception.h"
#include "scripts_test_support.h"

namespace zelva {
namespace {

using Calls = std::vector<std::string>;

// Even a row with an empty list expects the start calls, so a limit or count of zero still
// prepares the canvas.
Calls AfterStart(const Calls& calls) {
  Calls all = testing::kReplayStart;
  all.insert(all.end(), calls.begin(), calls.end());
  return all;
}

struct ReplayCase {
  const char* name;
  std::string commands;
  Calls calls;  // after the two start calls
  // Counts moves only, not pen or turn commands. With 3, the script p 1, f 1, f 1, f 1, p 2 ends
  // after the third move, and p 2 never reaches the canvas.
  std::int32_t moveLimit = 1000000;
  // Widens the pen by 2 for the move that reaches the limit, then draws a circle of radius 20 and
  // a heading line at its end: from 350 347 the ellipse spans 330 327 to 370 367. A replay that
  // ends below the limit gets no marker.
  bool markLastMove = false;
  // Counts dispatches, and an unread token costs one too. In "f 08" the leading 0 makes the number
  // octal, so it stops before the 8 and the move is 0; the 8 is then dispatched as an unknown
  // command. A count of 3 therefore just reaches the f 1 that follows.
  std::int32_t commandCount = 1000;
};

// What p 1 draws. Keep it above the table: both are initialised at run time in order of
// definition, and the rows copy it.
const Calls kSolid1 = {"pen-style solid", "pen-width 1"};

Calls Join(const Calls& first, const Calls& second) {
  Calls all = first;
  all.insert(all.end(), second.begin(), second.end());
  return all;
}

// Rows that give a later field must spell out those before it. Colours pack as red + 256 * green +
// 65536 * blue after clamping to 0..255: 300 -5 128 becomes 255 0 128, or 8388863. Positions wrap
// at 32 bits: 350 + 2147483648 gives -2147483298.
const ReplayCase kReplayCases[] = {
    {"StraightUp", "p 1\r\nf 100\r\n", Join(kSolid1, {"line-to 350 250"})},
    {"RightTurn", "p 1\r\nr 90\r\nf 10\r\n", Join(kSolid1, {"line-to 360 350"})},
    {"LeftTurn", "p 1\r\nl 90\r\nf 10\r\n", Join(kSolid1, {"line-to 340 350"})},
    {"DiagonalTruncatesTowardZero", "p 1\r\nr 45\r\nf 10\r\n", Join(kSolid1, {"line-to 357 343"})},
    {"HeadingIsNeverReduced", "p 1\r\nr 540\r\nf 10\r\n", Join(kSolid1, {"line-to 350 360"})},
    {"NoPenCommandStillMoves", "f 10\r\nr 90\r\nf 5\r\n", {"line-to 350 340", "line-to 355 340"}},
    {"PenZeroOrLessLiftsThePen", "p 0\r\np -3\r\n", {"pen-style clear", "pen-style clear"}},
    {"OctalHexAndStoppedOctal", "f 010\r\nf 0x10\r\nf 08\r\nf 1\r\n",
     {"line-to 350 342", "line-to 350 326", "line-to 350 326"}, 1000000, false, 4},
    {"OctalDigitLeftOverIsItsOwnDispatch", "f 08\r\nf 1\r\n",
     {"line-to 350 350", "line-to 350 349"}, 1000000, false, 3},
    {"UpperCaseIsUnknownAndItsNumberToo", "F 10\r\nforward 10\r\n", {"line-to 350 340"},
     1000000, false, 3},
    {"UnknownCommandsUseUpDispatches", "F 10\r\nforward 10\r\n", {}, 1000000, false, 2},
    {"ColourIsClamped", "c 300 -5 128\r\n", {"pen-colour 8388863"}},
    {"FailedColourReadsKeepRedAndGreen", "c 10 20 30\r\nc x\r\n",
     {"pen-colour 1971210", "pen-colour 5130"}, 1000000, false, 2},
    {"FirstColourWithoutNumbersIsBlack", "c\r\n", {"pen-colour 0"}},
    {"MissingNumberUsesLastNumber", "p 1\r\nf\r\nr 90\r\nf 2\r\n",
     Join(kSolid1, {"line-to 350 349", "line-to 352 349"})},
    {"EmptyCommandEndsAtEndOfData", "p 1\r\nf 10\r\n \r\nf 20\r\n",
     Join(kSolid1, {"line-to 350 340", "line-to 350 320"}), 1000000, false, 4},
    {"LongTokenIsConsumedWhole", std::string(300, 'f') + " 5\r\n", {"line-to 350 345"}},
    {"CarriageReturnJoinsTokens", "p 1\r\nf\r1\r0\r\n", Join(kSolid1, {"line-to 350 349"})},
    {"CarriageReturnsAreNotThere", "p 1\r\nf \r1\r0\r\n", Join(kSolid1, {"line-to 350 340"})},
    {"CtrlZEndsTheCommands", "f 10\r\n\x1a" "f 20\r\n", {"line-to 350 340"}},
    {"MoveLimitStopsBeforeLaterCommands", "p 1\r\nf 1\r\nf 1\r\nf 1\r\np 2\r\nf 1\r\nf 1\r\n",
     Join(kSolid1, {"line-to 350 349", "line-to 350 348", "line-to 350 347"}), 3},
    {"MarkerOnTheLastMove", "p 1\r\nf 1\r\nf 1\r\nf 1\r\np 2\r\nf 1\r\nf 1\r\n",
     Join(kSolid1, {"line-to 350 349", "line-to 350 348", "pen-width 3", "line-to 350 347",
                    "pen-colour 0", "pen-width 3", "pen-style solid", "ellipse 330 327 370 367",
                    "move-to 350 347", "line-to 350 327"}),
     3, true},
    {"MarkerHeadingLineHasNoAxisCases", "p 1\r\nl 90\r\nf 5\r\nr 90\r\nf 10\r\n",
     Join(kSolid1, {"line-to 345 350", "pen-width 3", "line-to 345 340", "pen-colour 0",
                    "pen-width 3", "pen-style solid", "ellipse 325 320 365 360",
                    "move-to 345 340", "line-to 346 320"}),
     2, true},
    {"NoMarkerWhenLimitIsNotReached", "p 1\r\nf 1\r\nf 1\r\n",
     Join(kSolid1, {"line-to 350 349", "line-to 350 348"}), 3, true},
    {"MarkerAfterPenUpMove", "f 10\r\n",
     {"pen-width 3", "line-to 350 340", "pen-colour 0", "pen-width 3", "pen-style solid",
      "ellipse 330 320 370 360", "move-to 350 340", "line-to 350 320"},
     1, true},
    {"ZeroMoveLimitDispatchesNothing", "p 1\r\nf 10\r\n", {}, 0},
    {"NegativeMoveLimitDispatchesNothing", "p 1\r\nf 10\r\n", {}, -5},
    {"ZeroCommandCountDispatchesNothing", "p 1\r\nf 10\r\n", {}, 1000000, false, 0},
    {"HeadingWrapsAround", "r 2147483647\r\nr 2147483647\r\nr 2\r\nf 10\r\n",
     {"line-to 350 340"}},
    {"AxisMovesWrap", "f -2147483648\r\nf 1\r\n",
     {"line-to 350 -2147483298", "line-to 350 -2147483299"}},
    {"DiagonalMovesKeepTheLow32Bits", "r 135\r\nf 2147483647\r\nf 2147483647\r\n",
     {"line-to 1518500599 1518500599", "line-to -1257966448 -1257966448"}},
    {"WidenedMaximumPenWidthWraps", "p 2147483647\r\nf 10\r\n",
     {"pen-style solid", "pen-width 2147483647", "pen-width -2147483647", "line-to 350 340",
      "pen-colour 0", "pen-width 3", "pen-style solid", "ellipse 330 320 370 360",
      "move-to 350 340", "line-to 350 320"},
     1, true},
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// ReplayCase.
void PrintTo(const ReplayCase& c, std::ostream* out) { *out << c.name; }

class ReplayTableTest : public testing::TempDirTest,
                        public ::testing::WithParamInterface<ReplayCase> {};

TEST_P(ReplayTableTest, DrawsTheExpectedCalls) {
  const ReplayCase& c = GetParam();
  WriteFile("data.txt", c.commands);
  canvas::TraceRecording trace;
  canvas::TraceCanvas canvas(trace);
  const std::int32_t limit = c.moveLimit;
  files::Replay(c.markLastMove, canvas, c.commandCount, {[limit] { return limit; }, [] {}},
                PathOf("data.txt"));
  EXPECT_EQ(trace.lines, AfterStart(c.calls));
}

// The row names become test names, so they must be unique and hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Commands, ReplayTableTest, ::testing::ValuesIn(kReplayCases),
                         [](const auto& param) { return std::string(param.param.name); });

class ReplayFileTest : public testing::TempDirTest {};

// Without a command file there is nothing to replay; it is a failure only
// when the replay would have had to read a command.
TEST_F(ReplayFileTest, MissingCommandFile) {
  // A limit or count of 0 means no command is needed, so the absent file goes unnoticed.
  struct Case {
    std::int32_t limit;
    std::int32_t count;
    bool fails;
  };
  for (const Case& c : {Case{5, 3, true}, Case{0, 3, false}, Case{5, 0, false}}) {
    canvas::TraceRecording trace;
    canvas::TraceCanvas canvas(trace);
    const std::string missing = PathOf("missing.txt");
    const scripts::ReplayHooks hooks{[&] { return c.limit; }, [] {}};
    if (c.fails) {
      // The inner handler checks the message and rethrows, since EXPECT_THROW itself looks only at
      // the type.
      EXPECT_THROW(
          {
            try {
              files::Replay(false, canvas, c.count, hooks, missing);
            } catch (const common::Exception& error) {
              EXPECT_EQ(std::string(error.what()), "Cannot open file " + missing);
              throw;
            }
          },
          common::Exception);
    } else {
      EXPECT_NO_THROW(files::Replay(false, canvas, c.count, hooks, missing));
    }
    // Holds for the failing case too: the start calls come before the file is missed.
    EXPECT_EQ(trace.lines, testing::kReplayStart);
  }
}

// The drawing state does not outlive a call: a second replay starts over.
TEST_F(ReplayFileTest, EachReplayStartsAfresh) {
  // Each command changes state that could leak. A kept heading would turn the second replay to 90
  // degrees and end its move at 360 350 instead of 357 343.
  WriteFile("data.txt", "p 1\r\nr 45\r\nc 1 2 3\r\nf 10\r\n");
  canvas::TraceRecording first;
  canvas::TraceRecording second;
  canvas::TraceCanvas firstCanvas(first);
  canvas::TraceCanvas secondCanvas(second);
  const std::int32_t count = 4;
  const scripts::ReplayHooks hooks{[] { return 10; }, [] {}};
  files::Replay(false, firstCanvas, count, hooks, PathOf("data.txt"));
  files::Replay(false, secondCanvas, count, hooks, PathOf("data.txt"));
  EXPECT_EQ(first.lines, second.lines);
}

}  // namespace
}  // namespace zelva
