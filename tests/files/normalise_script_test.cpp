/*
 * Runs the script normaliser on real files in a temporary folder and compares the command file's
 * bytes, the command count and any error message with what is expected. Small scripts go through a
 * table, each as a test of its own; long, repeated and failing runs have separate tests that share
 * a helper or call the normaliser directly. The count is passed in and written back, so each test
 * presets it to a value the run should not produce. After a failure it tells how far the run got:
 * untouched if the script was refused at opening, 0 if the failure came later.
 */
#include "files/normalise_script.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/exception.h"
#include "common/file_error.h"
#include "common/work_stopped.h"
#include "temp_folder_fixture.h"

namespace zelva::files {
namespace {

using namespace std::string_literals;

struct NormaliseCase {
  const char* name;
  // A std::string rather than a C string, so that a NUL byte inside a script counts towards its
  // length.
  std::string script;
  std::string commands;
  // Counts closing parentheses before any Ctrl-Z, not well-formed commands: ")))" gives 3, and
  // "f(10) f(20" gives 1.
  std::int32_t count;
};

// The mapping in one example: in "c(255, 0, 0)" the "(" and each "," become a space, the blanks
// vanish and ")" becomes CR LF, giving "c 255 0 0\r\n". Literals such as "\x1a" "f(2)" are split
// because a hex escape takes every hex digit after it, and "f" is one.
const NormaliseCase kNormaliseCases[] = {
    {"Empty", "", "", 0},
    {"OnlyBlanks", " \t\n\r\n  ", "", 0},
    {"OneCommand", "f(100)", "f 100\r\n", 1},
    {"BlanksInsideNamesAndNumbers", "f ( 1 0 0 )", "f 100\r\n", 1},
    {"ThreeCommands", "p(2) f(100) c(255, 0, 0)", "p 2\r\nf 100\r\nc 255 0 0\r\n", 3},
    {"CrLfLines", "f(1)\r\nr(2)\r\n", "f 1\r\nr 2\r\n", 2},
    {"LoneCrsDropped", "f(1\r0)\rr(2)", "f 10\r\nr 2\r\n", 2},
    {"CtrlZEndsText", "f(1)\x1a" "f(2)", "f 1\r\n", 1},
    {"Byte255Copied", "f(\xff" "1)r(2)", "f \xff" "1\r\nr 2\r\n", 2},
    {"StrayPunctuationStartsNextName", "f(10);r(90)", "f 10\r\n;r 90\r\n", 2},
    {"EmptyCommand", "f(10)()", "f 10\r\n \r\n", 2},
    {"UnclosedTailNotCounted", "f(10) f(20", "f 10\r\nf 20", 1},
    {"CommaOutsideParentheses", ",f(1)", " f 1\r\n", 1},
    {"FormFeedAndVerticalTabKept", "\f\vf(1)", "\f\vf 1\r\n", 1},
    {"UpperCaseKept", "F(10)", "F 10\r\n", 1},
    {"NulByteKept", "a\0b"s, "a\0b"s, 0},
    {"ClosingOnly", ")))", "\r\n\r\n\r\n", 3},
};

// Without this, GoogleTest would print a failing case as raw object bytes, pointers included.
void PrintTo(const NormaliseCase& c, std::ostream* out) { *out << c.name; }

// A fresh folder per test, removed afterwards.
class ScriptFolderTest : public testing::TempFolderTest {
 protected:
  ScriptFolderTest() : TempFolderTest("zelva-scripts") {}
};

// The folder fixture is already a test class, so the parameter comes in through WithParamInterface
// instead of TestWithParam.
class NormaliseTableTest : public ScriptFolderTest,
                           public ::testing::WithParamInterface<NormaliseCase> {};

TEST_P(NormaliseTableTest, WritesMappedBytesAndCounts) {
  const NormaliseCase& c = GetParam();
  WriteFile("script.txt", c.script);
  // No script can give -1, so even the cases that expect 0 show that the count was written.
  std::int32_t count = -1;
  NormaliseScript(PathOf("script.txt"), count, PathOf("data.txt"));
  EXPECT_EQ(ReadFile("data.txt"), c.commands);
  EXPECT_EQ(count, c.count);
}

INSTANTIATE_TEST_SUITE_P(Scripts, NormaliseTableTest, ::testing::ValuesIn(kNormaliseCases),
                         [](const auto& param) { return std::string(param.param.name); });

class NormaliserTest : public ScriptFolderTest {
 protected:
  // Every call uses the same two file names, so a second call in one test overwrites the first
  // one's script and command file.
  std::int32_t Normalise(const std::string& script) {
    WriteFile("script.txt", script);
    std::int32_t count = -1;
    NormaliseScript(PathOf("script.txt"), count, PathOf("data.txt"));
    return count;
  }
};

// Larger than any read block, with CR LF pairs and the Ctrl-Z falling in
// later blocks, so block edges cannot lose or double a byte.
TEST_F(NormaliserTest, LongScriptAcrossManyBlocks) {
  std::string script;
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    const std::string number = std::to_string(i);
    script += "f( " + number + ")\r\n";
    expected += "f " + number + "\r\n";
  }
  // Text after the Ctrl-Z must not count: the result stays 100000, not 100001.
  script += "\x1a" "f(1)";
  EXPECT_EQ(Normalise(script), 100000);
  EXPECT_EQ(ReadFile("data.txt"), expected);
}

TEST_F(NormaliserTest, EachRunReplacesTheLast) {
  EXPECT_EQ(Normalise("f(1)f(2)f(3)"), 3);
  // The second result is shorter, 10 bytes after 15, so a command file that was not truncated
  // would still end in "f 3".
  EXPECT_EQ(Normalise("r(1)r(2)"), 2);
  EXPECT_EQ(ReadFile("data.txt"), "r 1\r\nr 2\r\n");
}

// A script that cannot be opened must not cost the user the last good
// command file: nothing is touched.
TEST_F(NormaliserTest, UnopenableScriptLeavesCommandFileAndCount) {
  const std::string unopenable[] = {PathOf("missing.txt"), "", PathOf("")};
  for (const std::string& script : unopenable) {
    WriteFile("data.txt", "f 1\r\n");
    std::int32_t count = 7;
    try {
      NormaliseScript(script, count, PathOf("data.txt"));
      // ADD_FAILURE, unlike FAIL, does not return, so the checks on the count and the file below
      // still run.
      ADD_FAILURE() << "no failure for '" << script << "'";
    } catch (const common::Exception& error) {
      EXPECT_EQ(std::string(error.what()), "Cannot open file " + script);
    }
    EXPECT_EQ(count, 7);
    EXPECT_EQ(ReadFile("data.txt"), "f 1\r\n");
  }
}

TEST_F(NormaliserTest, CommandFileThatCannotBeCreated) {
  WriteFile("script.txt", "f(1)");
  std::int32_t count = 7;
  const std::string commandFile = PathOf("no-such-dir/data.txt");
  try {
    NormaliseScript(PathOf("script.txt"), count, commandFile);
    ADD_FAILURE() << "no failure";
  } catch (const common::Exception& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot create file " + commandFile);
  }
  // The script did open here, so the count is cleared rather than left at 7, and a replay given it
  // has no commands to carry out.
  EXPECT_EQ(count, 0);
}

TEST_F(NormaliserTest, WriteErrorIsReported) {
  WriteFile("script.txt", "f(1)");
  std::int32_t count = 7;
  try {
    // On Linux /dev/full opens normally and fails every write for lack of space. The output is
    // only five bytes, so a buffering writer would meet the error no earlier than its final flush,
    // and must still report it.
    NormaliseScript(PathOf("script.txt"), count, "/dev/full");
    ADD_FAILURE() << "no failure";
  } catch (const common::Exception& error) {
    EXPECT_EQ(std::string(error.what()), "Stream write error");
  }
  EXPECT_EQ(count, 0);
}

// /proc/self/mem opens but fails to read at offset 0: a read error half way.
TEST_F(NormaliserTest, ReadErrorIsReported) {
  std::int32_t count = 7;
  try {
    NormaliseScript("/proc/self/mem", count, PathOf("data.txt"));
    ADD_FAILURE() << "no failure";
  } catch (const common::Exception& error) {
    EXPECT_EQ(std::string(error.what()), "Cannot read file /proc/self/mem");
  }
  EXPECT_EQ(count, 0);
}

// The command-line renderer's limits: a command file too long for the cap,
// and a deadline, each end the copy and remove the command file.
TEST_F(NormaliserTest, CapAndStopEndTheCopy) {
  std::string script;
  // Each "f(1)" becomes the five bytes "f 1\r\n", so the full output would be 5,000,000 bytes
  // against a cap of 1,048,576.
  for (int i = 0; i < 1000000; ++i) script += "f(1)";
  WriteFile("script.txt", script);
  std::int32_t count = 7;
  try {
    NormaliseScript(PathOf("script.txt"), count, PathOf("data.txt"), ScriptSources::StreamsToo,
                    {.mostCommandFileBytes = 1 << 20});
    ADD_FAILURE() << "no failure";
  } catch (const common::FileError& error) {
    EXPECT_EQ(error.Detail(), "Cannot read file " + PathOf("script.txt") +
                                  ": the script is too long: its command file would grow beyond "
                                  "1 MiB");
  }
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(std::filesystem::exists(PathOf("data.txt")));
  // Set before the call, so the outcome does not depend on timing. The flag is passed by address
  // and has to outlive the run.
  const std::atomic<bool> stop{true};
  count = 7;
  EXPECT_THROW(NormaliseScript(PathOf("script.txt"), count, PathOf("data.txt"),
                               ScriptSources::StreamsToo, {.stop = &stop}),
               common::WorkStopped);
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(std::filesystem::exists(PathOf("data.txt")));
}

// A named device that is no terminal would be read without end; standard
// input is taken whatever it is connected to.
TEST_F(NormaliserTest, NamedDevicesAreRefused) {
  std::int32_t count = 7;
  try {
    NormaliseScript("/dev/zero", count, PathOf("data.txt"), ScriptSources::StreamsToo);
    ADD_FAILURE() << "no failure";
  } catch (const common::FileError& error) {
    EXPECT_EQ(error.Detail(), "Cannot open file /dev/zero: a device, not a script");
  }
  // A refused device counts as a script that could not be opened, so the count keeps its old
  // value.
  EXPECT_EQ(count, 7);
  // /dev/null reads as empty, so the count going from 7 to 0 shows that the input was accepted and
  // read to its end.
  NormaliseScript("/dev/null", count, PathOf("data.txt"), ScriptSources::StandardInput);
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace zelva::files
