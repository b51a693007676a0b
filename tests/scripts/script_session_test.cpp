/*
 * Runs scripts held in memory through a session and checks how many moves it draws. Each test
 * wraps the script's bytes, streams them as commands and hands these to the session with their
 * count and what was asked for. The table covers how the move limit is settled; the other tests
 * cover the stop flag and the watcher.
 */
#include "scripts/script_session.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string_view>

#include "canvas/counting_canvas.h"
#include "scripts/streamed_commands.h"

namespace zelva {
namespace {

struct LimitCase {
  const char* name;
  std::string_view script;
  // Holds the limit, whether it counts as given, and whether to mark the last move. With {2,
  // false, true} the search for the last move itself ends at 2, so a script of three moves comes
  // to 2.
  scripts::DrawAsk ask;
  std::int32_t moveLimit;  // what the session comes to
  // Differs from the limit when the script runs out first: three moves under the default limit
  // draw 3.
  std::int32_t movesDrawn;
};

// Marking without a limit marks the script's own last move; a limit given,
// or no mark, is taken as it is.
const LimitCase kLimitCases[] = {
    {"MarkWithoutLimitTakesTheScriptsMoves",
     "f(1)r(9)f(2)f(3)",
     {scripts::kDefaultMoveLimit, false, true},
     3,
     3},
    {"MarkWithLimitKeepsIt", "f(1)f(2)f(3)", {2, true, true}, 2, 2},
    {"NoMarkKeepsTheDefault", "f(1)f(2)f(3)", {}, scripts::kDefaultMoveLimit, 3},
    {"MarkWithoutMovesKeepsTheLimit",
     "r(90)p(3)",
     {scripts::kDefaultMoveLimit, false, true},
     scripts::kDefaultMoveLimit,
     0},
    {"MarkWithoutLimitStopsAtALowerLimitToo", "f(1)f(2)f(3)", {2, false, true}, 2, 2},
};

class SessionLimit : public ::testing::TestWithParam<LimitCase> {};

TEST_P(SessionLimit, ComesToTheLimitAsked) {
  const scripts::ScriptInMemory script(
      {reinterpret_cast<const std::uint8_t*>(GetParam().script.data()), GetParam().script.size()});
  const scripts::StreamedCommands commands(script);
  const scripts::ScriptSession session(commands, commands.CommandCount(), GetParam().ask);
  EXPECT_EQ(session.MoveLimit(), GetParam().moveLimit);
  canvas::CountingCanvas canvas;
  EXPECT_EQ(session.ReplayAsAsked(canvas), GetParam().movesDrawn);
  EXPECT_EQ(session.MovesDone(), GetParam().movesDrawn);
}

INSTANTIATE_TEST_SUITE_P(Cases, SessionLimit, ::testing::ValuesIn(kLimitCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The callback sets the flag after the second of four moves, so the third is not dispatched. The
// flag stays set, which is why the next replay draws nothing.
TEST(ScriptSession, StopEndsEveryReplayAtItsNextDispatch) {
  constexpr std::string_view kScript = "f(1)f(1)f(1)f(1)";
  const scripts::ScriptInMemory script(
      {reinterpret_cast<const std::uint8_t*>(kScript.data()), kScript.size()});
  const scripts::StreamedCommands commands(script);
  std::atomic<bool> stop = false;
  const scripts::ScriptSession session(commands, commands.CommandCount(), {}, &stop);
  canvas::CountingCanvas canvas;
  const std::int32_t moves = session.ReplayAsAsked(canvas, [&stop](std::int32_t done) {
    if (done == 2) stop = true;
  });
  EXPECT_EQ(moves, 2);
  EXPECT_EQ(session.ReplayAsAsked(canvas), 0);
}

TEST(ScriptSession, WatcherHearsOfEveryMoveButNotOfQuietReplays) {
  constexpr std::string_view kScript = "f(1)f(1)f(1)";
  const scripts::ScriptInMemory script(
      {reinterpret_cast<const std::uint8_t*>(kScript.data()), kScript.size()});
  const scripts::StreamedCommands commands(script);
  // Marking without a limit makes the session replay once more to count the moves. If the watcher
  // heard that replay as well, the three moves would be reported six times.
  scripts::ScriptSession session(commands, commands.CommandCount(),
                                 {scripts::kDefaultMoveLimit, false, true});
  std::int32_t heard = 0;
  session.Watch([&heard](std::int64_t, std::int32_t, const scripts::ReplayRequest&) { ++heard; });
  canvas::CountingCanvas canvas;
  session.ReplayAsAsked(canvas);  // its limit is found by a quiet replay first
  EXPECT_EQ(heard, 3);
}

}  // namespace
}  // namespace zelva
