// Scripts and command files that cannot be read or written: each failure is
// reported with a clear message and leaves nothing half done.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "common/exception.h"
#include "hostile_support.h"
#include "files/normalise_script.h"

namespace zelva::hostile {
namespace {

using FileSystemTest = HostileTest;

// The message of the zelva::Exception that action throws, or "" if none.
template <typename Action>
std::string FailureOf(Action action) {
  try {
    action();
  } catch (const common::Exception& error) {
    return error.what();
  }
  return "";
}

TEST_F(FileSystemTest, ScriptThatCannotBeReadLeavesTheCommandFile) {
  std::filesystem::create_directory(PathOf("folder.txt"));
  const std::string unreadable = PathOf("unreadable.txt");
  WriteFile("unreadable.txt", "f(1)");
  ::chmod(unreadable.c_str(), 0);
  // Permissions do not stop root, so that case is checked only where they hold.
  const bool permissionsHold = ::geteuid() != 0;

  for (const std::string& script :
       {PathOf("folder.txt"), PathOf("missing.txt"), std::string(), unreadable}) {
    if (script == unreadable && !permissionsHold) continue;
    SCOPED_TRACE(script);
    WriteFile("data.txt", "f 7\r\n");
    std::int32_t count = 5;
    EXPECT_EQ(FailureOf([&] { files::NormaliseScript(script, count, PathOf("data.txt")); }),
              "Cannot open file " + script);
    EXPECT_EQ(ReadFile("data.txt"), "f 7\r\n");
  }
}

TEST_F(FileSystemTest, CommandFileThatCannotBeCreated) {
  WriteFile("script.txt", "f(1)");
  std::filesystem::create_directory(PathOf("data.txt"));
  for (const std::string& commandFile : {PathOf("data.txt"), PathOf("missing/data.txt")}) {
    SCOPED_TRACE(commandFile);
    std::int32_t count = 5;
    EXPECT_EQ(FailureOf([&] { files::NormaliseScript(PathOf("script.txt"), count, commandFile); }),
              "Cannot create file " + commandFile);
    // No replay may carry out a command file that was not written.
    EXPECT_EQ(count, 0);
  }
  EXPECT_TRUE(std::filesystem::is_directory(PathOf("data.txt")));
}

TEST_F(FileSystemTest, WorkingDirectoryDeletedAfterStart) {
  WriteFile("script.txt", "p(1)f(10)");
  const std::string gone = PathOf("gone");
  std::filesystem::create_directory(gone);
  ASSERT_EQ(::chdir(gone.c_str()), 0);
  ASSERT_EQ(::rmdir(gone.c_str()), 0);

  std::int32_t count = 5;
  EXPECT_EQ(FailureOf([&] { files::NormaliseScript(PathOf("script.txt"), count); }),
            "Cannot create file data.txt");
  EXPECT_EQ(count, 0);

  // A replay that has something to read says so; one that has not is quiet.
  surface::DrawingSurface surface;
  EXPECT_EQ(FailureOf([&] { ReplayFile("data.txt", 1, surface); }), "Cannot open file data.txt");
  EXPECT_EQ(FailureOf([&] { ReplayFile("data.txt", 0, surface); }), "");
  EXPECT_EQ(surface.CurrentPoint(), (surface::SurfacePoint{350, 350}));
}

TEST_F(FileSystemTest, CommandFileThatIsAFolderIsNotReplayed) {
  std::filesystem::create_directory(PathOf("data.txt"));
  surface::DrawingSurface surface;
  EXPECT_EQ(FailureOf([&] { ReplayFile(PathOf("data.txt"), 3, surface); }),
            "Cannot open file " + PathOf("data.txt"));
}

}  // namespace
}  // namespace zelva::hostile
