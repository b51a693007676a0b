// The command file belongs to the program: a script that is the command file
// is refused before anything is touched, a link named like it is never
// written through, another program that holds it is never disturbed, and a
// normalisation that fails midway leaves it empty.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "canvas/trace_sinks.h"
#include "common/exception.h"
#include "files/command_file_replay.h"
#include "files/normalise_script.h"
#include "scripts_test_support.h"

namespace zelva {
namespace {

namespace fs = std::filesystem;

// What SetUp puts in the command file; finding it unchanged shows that a refused action wrote
// nothing.
constexpr const char* kOldCommands = "f 7\r\n";

class CommandFileTest : public testing::TempDirTest {
 protected:
  void SetUp() override {
    TempDirTest::SetUp();
    startDir_ = fs::current_path();
    WriteFile("data.txt", kOldCommands);
  }
  void TearDown() override {
    // Some tests change into the test folder, so the working directory is moved out before the
    // base class tears down.
    fs::current_path(startDir_);
    TempDirTest::TearDown();
  }

  // The message of the normalisation's failure, or "" when it succeeded.
  std::string NormaliseFailure(const std::string& script, const std::string& commands) {
    try {
      files::NormaliseScript(script, count_, commands);
    } catch (const common::Exception& failure) {
      return failure.what();
    }
    return "";
  }

  // Runs a replay with a constant clock value and a yield that does nothing, and gives the
  // failure's message, or "" when the replay succeeded.
  std::string ReplayFailure(const std::string& commands) {
    try {
      canvas::TraceRecording trace;
      canvas::TraceCanvas canvas(trace);
      files::Replay(false, canvas, count_, {[] { return 1000; }, [] {}}, commands);
    } catch (const common::Exception& failure) {
      return failure.what();
    }
    return "";
  }

  // Starts at a value that no normalisation here produces, so a 5 afterwards means the count was
  // not touched.
  std::int32_t count_ = 5;
  fs::path startDir_;
};

TEST_F(CommandFileTest, ScriptThatIsTheCommandFileIsRefusedUntouched) {
  // A relative link target is resolved from the link's own folder, so this points at the command
  // file whatever the working directory is.
  fs::create_symlink("data.txt", PathOf("link.txt"));
  fs::create_hard_link(PathOf("data.txt"), PathOf("hard.txt"));
  fs::current_path(PathOf(""));
  // Comparing path text could catch only the first spelling. The absolute path and the symbolic
  // link have to be resolved, and the hard link has a name of its own, sharing only the file's
  // identity with data.txt.
  for (const std::string& script :
       {std::string("data.txt"), PathOf("data.txt"), PathOf("link.txt"), PathOf("hard.txt")}) {
    SCOPED_TRACE(script);
    EXPECT_EQ(NormaliseFailure(script, "data.txt"),
              "Cannot open file " + script + ": the script is the command file; rename the script");
    EXPECT_EQ(ReadFile("data.txt"), kOldCommands);
    EXPECT_EQ(count_, 5);
  }
}

TEST_F(CommandFileTest, ScriptThatIsNoRegularFileIsRefusedWithoutWaiting) {
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
  const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const std::string socketPath = PathOf("socket");
  // Strictly less, which leaves room for the terminating zero that strcpy adds.
  ASSERT_LT(socketPath.size(), sizeof address.sun_path);
  std::strcpy(address.sun_path, socketPath.c_str());
  // Binding is enough to create the socket's entry in the folder; nothing has to listen or
  // connect.
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  // A FIFO that no one writes would block an ordinary open for good.
  for (const std::string& script : {PathOf("fifo"), std::string("/dev/zero"), socketPath}) {
    SCOPED_TRACE(script);
    EXPECT_EQ(NormaliseFailure(script, PathOf("data.txt")),
              "Cannot open file " + script + ": not a regular file");
    EXPECT_EQ(ReadFile("data.txt"), kOldCommands);
    EXPECT_EQ(count_, 5);
  }
  ::close(listener);
}

TEST_F(CommandFileTest, LinkNamedLikeTheCommandFileIsNotWrittenThrough) {
  WriteFile("victim.txt", "precious");
  WriteFile("script.txt", "f(1)");
  // SetUp has already made a regular file of this name, and creating a link fails while the name
  // is taken.
  fs::remove(PathOf("data.txt"));
  fs::create_symlink(PathOf("victim.txt"), PathOf("data.txt"));
  EXPECT_EQ(NormaliseFailure(PathOf("script.txt"), PathOf("data.txt")),
            "Cannot create file " + PathOf("data.txt") + ": it is a symbolic link");
  EXPECT_EQ(ReadFile("victim.txt"), "precious");
  EXPECT_TRUE(fs::is_symlink(PathOf("data.txt")));
}

TEST_F(CommandFileTest, CommandFileThatCannotBeCreatedIsNamedWithItsFolder) {
  fs::remove(PathOf("data.txt"));
  fs::create_directory(PathOf("data.txt"));
  WriteFile("script.txt", "f(1)");
  fs::current_path(PathOf(""));
  // The script names data.txt relatively, yet the message must give the full path. The expected
  // folder comes from current_path because the system may report it with links resolved, unlike
  // PathOf.
  EXPECT_EQ(NormaliseFailure(PathOf("script.txt"), "data.txt"),
            "Cannot create file " + fs::current_path().string() + "/data.txt");
}

// Files may grow only to this many bytes while it is set.
class FileSizeLimit {
 public:
  // Only the soft limit is lowered, so the destructor can raise it again without privileges.
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that the program can report.
    previousHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, previousHandler_);
  }

 private:
  rlimit saved_{};
  sighandler_t previousHandler_;
};

TEST_F(CommandFileTest, NormalisationThatFailsMidwayLeavesNoCommandFile) {
  // Each 11-character piece becomes "f 10\r\nr 1\r\n", also 11 bytes, so about 200000 bytes of
  // commands are due, four times the limit set below.
  std::string script;
  while (script.size() < 200000) script += "f(10) r(1) ";
  WriteFile("script.txt", script);
  {
    // Set only after the script is written, which is itself larger than the limit, and lifted at
    // the end of the block before the results are checked.
    const FileSizeLimit limit(50000);
    EXPECT_EQ(NormaliseFailure(PathOf("script.txt"), PathOf("data.txt")), "Stream write error");
  }
  // The file from SetUp is gone and the count is 0, not 5: once writing has begun, the old
  // commands do not survive a failure.
  EXPECT_FALSE(fs::exists(PathOf("data.txt")));
  EXPECT_EQ(count_, 0);
}

// Another program's hold on the command file, as an open file description lock.
class ForeignHold {
 public:
  // A write lock needs a descriptor open for writing and a read lock one open for reading, hence
  // the choice of mode. If the open fails, the lock call fails too and Held() is false.
  ForeignHold(const std::string& path, short type)
      : fd_(::open(path.c_str(), (type == F_WRLCK ? O_WRONLY : O_RDONLY) | O_CLOEXEC)) {
    struct flock lock {};
    // The zeroed start and length cover the whole file. The lock belongs to this open file
    // description and not to the process, so it also conflicts with locks taken through other
    // opens in this same process; that is how one test can play both programs.
    lock.l_type = type;
    lock.l_whence = SEEK_SET;
    held_ = ::fcntl(fd_, F_OFD_SETLK, &lock) == 0;
  }
  // Closing the only descriptor of this description releases the lock.
  ~ForeignHold() { ::close(fd_); }
  bool Held() const { return held_; }

 private:
  int fd_;
  bool held_ = false;
};

TEST_F(CommandFileTest, CommandFileHeldByAnotherProgramIsLeftAlone) {
  WriteFile("script.txt", "f(1)f(2)");
  // Each hold ends with its pass of the loop, so the write hold can be taken after the read hold.
  for (const short type : {short{F_RDLCK}, short{F_WRLCK}}) {
    SCOPED_TRACE(type == F_RDLCK ? "read hold" : "write hold");
    const ForeignHold hold(PathOf("data.txt"), type);
    ASSERT_TRUE(hold.Held());
    EXPECT_EQ(NormaliseFailure(PathOf("script.txt"), PathOf("data.txt")),
              "Cannot create file " + PathOf("data.txt") + ": another program is using it");
    EXPECT_EQ(ReadFile("data.txt"), kOldCommands);
    EXPECT_EQ(count_, 5);
  }
  const ForeignHold hold(PathOf("data.txt"), short{F_WRLCK});
  EXPECT_EQ(ReplayFailure(PathOf("data.txt")),
            "Cannot open file " + PathOf("data.txt") + ": another program is using it");
}

// The outcome of a normalisation run by a child process: 0 when it was
// refused as it should be, 1 when it went ahead, 2 on another failure.
int NormaliseInAnotherProcess(const std::string& script, const std::string& commands) {
  // The child leaves through _exit, which skips exit handlers and the parent's buffered output,
  // and so never returns into the test runner.
  const pid_t child = ::fork();
  if (child == 0) {
    std::int32_t count = 0;
    try {
      files::NormaliseScript(script, count, commands);
      ::_exit(1);
    } catch (const common::Exception& failure) {
      ::_exit(std::string(failure.what()).find("another program") != std::string::npos ? 0 : 2);
    }
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit status and counts as 3, which matches none of the
  // expected outcomes.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 3;
}

TEST_F(CommandFileTest, ReplayKeepsOtherProcessesOutEvenAfterNestedActions) {
  WriteFile("script.txt", "p(1)f(1)f(1)f(1)");
  files::NormaliseScript(PathOf("script.txt"), count_, PathOf("data.txt"));
  canvas::TraceRecording trace;
  canvas::TraceCanvas canvas(trace);
  int yields = 0;
  std::vector<int> outcomes;
  scripts::ReplayHooks hooks{[] { return 1000; }, {}};
  hooks.YieldToWindow = [&] {
    // True on the second yield only: the first outcome is taken before the nested actions and the
    // later ones after them.
    if (yields++ == 1) {
      // Nested actions of this process open and close the file again...
      files::NormaliseScript(PathOf("script.txt"), count_, PathOf("data.txt"));
      // The nested replay gets an empty yield, so it does not come back into this lambda. An
      // ordinary per-process record lock would be lost as soon as this process closed any
      // descriptor of the file, as these actions do.
      files::Replay(false, canvas, count_, {[] { return 1000; }, [] {}}, PathOf("data.txt"));
      ::close(::open(PathOf("data.txt").c_str(), O_RDONLY | O_CLOEXEC));
    }
    // ...and another process still finds the file held.
    outcomes.push_back(NormaliseInAnotherProcess(PathOf("script.txt"), PathOf("data.txt")));
  };
  files::Replay(false, canvas, count_, hooks, PathOf("data.txt"));
  // This also holds for an empty list, so the next check requires at least three outcomes: one
  // before the nested actions and two after.
  EXPECT_EQ(outcomes, std::vector<int>(outcomes.size(), 0));
  EXPECT_GE(outcomes.size(), 3u);
  // Once the replay has ended, the file is free again.
  EXPECT_EQ(NormaliseInAnotherProcess(PathOf("script.txt"), PathOf("data.txt")), 1);
}

TEST_F(CommandFileTest, StreamsAreReadWhenAskedFor) {
  ASSERT_EQ(::mkfifo(PathOf("fifo").c_str(), 0600), 0);
  // Opening a FIFO for writing waits until a reader opens it, so the writer needs a process of its
  // own. Its exit closes the FIFO, which gives the reader its end of file.
  const pid_t writer = ::fork();
  if (writer == 0) {
    const int fd = ::open(PathOf("fifo").c_str(), O_WRONLY | O_CLOEXEC);
    const bool done = ::write(fd, "f(1)f(2)", 8) == 8;
    ::_exit(done ? 0 : 1);
  }
  // The last argument admits the FIFO; without it, a FIFO is refused as not being a regular file.
  files::NormaliseScript(PathOf("fifo"), count_, PathOf("data.txt"),
                         files::ScriptSources::StreamsToo);
  ::waitpid(writer, nullptr, 0);
  EXPECT_EQ(ReadFile("data.txt"), "f 1\r\nf 2\r\n");
  EXPECT_EQ(count_, 2);
}

}  // namespace
}  // namespace zelva
