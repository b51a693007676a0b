// Whatever runs inside YieldToWindow (another replay, a new normalisation)
// must leave the interrupted replay's own state and file position alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "canvas/trace_sinks.h"
#include "files/command_file_replay.h"
#include "files/normalise_script.h"
#include "scripts_test_support.h"

namespace zelva {
namespace {

using Calls = std::vector<std::string>;

class ReplayReentryTest : public testing::TempDirTest {
 protected:
  canvas::TraceRecording trace_;
  canvas::TraceCanvas canvas_{trace_};
  std::int32_t count_ = 1000;
  std::int32_t limit_ = 1000000;
  int yields_ = 0;
};

TEST_F(ReplayReentryTest, NestedReplayLeavesTheOuterTurtleAlone) {
  WriteFile("data.txt", "p 1\r\nr 90\r\nf 10\r\nf 10\r\n");
  scripts::ReplayHooks hooks{[this] { return limit_; }, {}};
  hooks.YieldToWindow = [&] {
    if (yields_++ == 0) files::Replay(false, canvas_, count_, hooks, PathOf("data.txt"));
  };
  files::Replay(false, canvas_, count_, hooks, PathOf("data.txt"));
  const Calls expected = {
      "pen-style clear", "move-to 350 350", "pen-style solid", "pen-width 1", "line-to 360 350",
      // the nested replay, whole
      "pen-style clear", "move-to 350 350", "pen-style solid", "pen-width 1", "line-to 360 350",
      "line-to 370 350",
      // the outer one goes on from its own position
      "line-to 370 350"};
  EXPECT_EQ(trace_.lines, expected);
}

TEST_F(ReplayReentryTest, LimitAndCountAreReadAfreshBeforeEachDispatch) {
  WriteFile("data.txt", "f 1\r\nf 1\r\nf 1\r\nf 1\r\n");
  for (bool lowerLimit : {true, false}) {
    trace_.lines.clear();
    limit_ = 100;
    count_ = 4;
    files::Replay(false, canvas_, count_,
                  {[this] { return limit_; }, [&] { (lowerLimit ? limit_ : count_) = 2; }},
                  PathOf("data.txt"));
    EXPECT_EQ(trace_.lines,
              (Calls{"pen-style clear", "move-to 350 350", "line-to 350 349", "line-to 350 348"}));
  }
}

// A nested normalisation truncates the command file in place: the outer
// replay keeps its descriptor and, once its buffer is used up, reads on in
// the new content at the same offset.
TEST_F(ReplayReentryTest, NestedNormalisationRewritesTheFileUnderTheReplay) {
  // The outer replay's first 64 KiB block ends right after a line end.
  std::string outer = "p 1\r\nf 10\r\n\r\n";
  while (outer.size() < 80000) outer += "x\r\n";
  ASSERT_EQ((65536 - 13) % 3, 0);
  outer += "f 10\r\n";
  WriteFile("data.txt", outer);
  // The new command file: exactly 64 KiB of line ends, then "f 7".
  WriteFile("script.txt", std::string(32768, ')') + "f(7)");
  scripts::ReplayHooks hooks{[this] { return limit_; }, {}};
  hooks.YieldToWindow = [&] {
    if (yields_++ == 0) files::NormaliseScript(PathOf("script.txt"), count_, PathOf("data.txt"));
  };
  files::Replay(false, canvas_, count_, hooks, PathOf("data.txt"));
  EXPECT_EQ(count_, 32769);
  const Calls expected = {"pen-style clear", "move-to 350 350", "pen-style solid",
                          "pen-width 1",     "line-to 350 340", "line-to 350 333"};
  EXPECT_EQ(trace_.lines, expected);
}

std::size_t OpenDescriptors() {
  return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                                                std::filesystem::directory_iterator()));
}

TEST_F(ReplayReentryTest, ThrowingHookClosesTheCommandFile) {
  WriteFile("data.txt", "f 10\r\nf 10\r\n");
  const std::size_t before = OpenDescriptors();
  const scripts::ReplayHooks hooks{[this] { return limit_; },
                                   [] { throw std::runtime_error("closed"); }};
  EXPECT_THROW(files::Replay(false, canvas_, count_, hooks, PathOf("data.txt")),
               std::runtime_error);
  EXPECT_EQ(OpenDescriptors(), before);
}

}  // namespace
}  // namespace zelva
