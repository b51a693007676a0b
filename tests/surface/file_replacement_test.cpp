// Where a save puts its bytes: devices, FIFOs and pipes are written in place,
// symbolic links are followed to the file they name, owner and group stay,
// and a save that cannot use a temporary file writes the target in place.
#include "files/file_replacement.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/fs.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <iterator>
#include <string>
#include <vector>

#include "common/file_error.h"
#include "files/temporary_file.h"
#include "temp_folder.h"

namespace zelva::files {
namespace {

namespace fs = std::filesystem;

const std::vector<std::uint8_t> kBytes(1'960'054, 0x5A);

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// Everything a descriptor delivers until its writers have gone.
std::size_t DrainCount(int fd) {
  std::size_t total = 0;
  char buffer[65536];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
    total += static_cast<std::size_t>(got);
  }
  ::close(fd);
  return total;
}

bool RunningAsRoot() {
  return ::geteuid() == 0;
}

// Sets or clears the immutable flag; false where the file system has none.
bool SetImmutable(const fs::path& path, bool on) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
}

class FileReplacement : public ::testing::Test {
 protected:
  void TearDown() override {
    // What a failed test may have left: a bind mount and a folder taking no
    // names; the folder itself goes with temp_.
    ::umount2((folder_ / "mounted.bmp").c_str(), MNT_DETACH);
    SetImmutable(folder_ / "locked", false);
  }

  std::vector<std::string> Entries() const { return temp_.Entries(); }

  // The failure's window text and its detail, or two empty texts.
  static std::pair<std::string, std::string> FailureOf(const std::string& path) {
    try {
      ReplaceFileContents(path, kBytes);
    } catch (const common::FileError& failure) {
      return {failure.what(), failure.Detail()};
    }
    return {};
  }

  testing::TempFolder temp_{"zelva-replace"};
  const fs::path folder_ = temp_.Path();
};

TEST_F(FileReplacement, FifoReceivesTheBytesAndStaysAFifo) {
  const fs::path fifo = folder_ / "fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  auto received = std::async(
      std::launch::async, [&] { return DrainCount(::open(fifo.c_str(), O_RDONLY | O_CLOEXEC)); });
  ReplaceFileContents(fifo.string(), kBytes);
  EXPECT_EQ(received.get(), kBytes.size());
  EXPECT_TRUE(fs::is_fifo(fifo));
  EXPECT_EQ(Entries(), std::vector<std::string>{"fifo"});
}

// /dev/stdout is such a descriptor link when the output is a pipe.
TEST_F(FileReplacement, PipeNamedThroughItsDescriptorReceivesTheBytes) {
  int ends[2];
  ASSERT_EQ(::pipe2(ends, O_CLOEXEC), 0);
  auto received = std::async(std::launch::async, [&] { return DrainCount(ends[0]); });
  ReplaceFileContents("/proc/self/fd/" + std::to_string(ends[1]), kBytes);
  ::close(ends[1]);
  EXPECT_EQ(received.get(), kBytes.size());
}

TEST_F(FileReplacement, DevicesAreWrittenInPlaceAndStayDevices) {
  if (!RunningAsRoot()) GTEST_SKIP() << "making device nodes needs root";
  const fs::path null = folder_ / "null";
  const fs::path full = folder_ / "full";
  ASSERT_EQ(::mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  ASSERT_EQ(::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);

  ReplaceFileContents(null.string(), kBytes);
  EXPECT_TRUE(fs::is_character_file(null));

  // A full device fails with the real reason, and stays what it was.
  const auto [text, detail] = FailureOf(full.string());
  EXPECT_EQ(text, "Stream write error");
  EXPECT_EQ(detail, "Cannot write file " + full.string() + ": No space left on device");
  EXPECT_TRUE(fs::is_character_file(full));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"full", "null"}));
}

TEST_F(FileReplacement, LinksAreFollowedToTheFileTheyName) {
  // A dangling link, and a chain of two links to a file that exists.
  fs::create_symlink("made.bmp", folder_ / "dangling");
  fs::create_symlink("middle", folder_ / "chain");
  fs::create_symlink(folder_ / "end.bmp", folder_ / "middle");
  WriteText(folder_ / "end.bmp", "old");
  for (const char* link : {"dangling", "chain"})
    ReplaceFileContents((folder_ / link).string(), kBytes);

  EXPECT_TRUE(fs::is_symlink(folder_ / "dangling"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "chain"));
  EXPECT_TRUE(fs::is_symlink(folder_ / "middle"));
  EXPECT_EQ(fs::file_size(folder_ / "made.bmp"), kBytes.size());
  EXPECT_EQ(fs::file_size(folder_ / "end.bmp"), kBytes.size());
  EXPECT_EQ(Entries().size(), 5u);
}

TEST_F(FileReplacement, LinkLoopFailsAndSaysSo) {
  fs::create_symlink("b", folder_ / "a");
  fs::create_symlink("a", folder_ / "b");
  const std::string path = (folder_ / "a").string();
  const auto [text, detail] = FailureOf(path);
  EXPECT_EQ(text, "Cannot create file " + path + ": the symbolic links form a loop");
  EXPECT_EQ(detail, "Cannot create file " + path + ": Too many levels of symbolic links");
  EXPECT_TRUE(fs::is_symlink(folder_ / "a"));
  EXPECT_EQ(Entries(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(FileReplacement, OwnerGroupAndModeStay) {
  if (!RunningAsRoot()) GTEST_SKIP() << "giving a file to another user needs root";
  const fs::path path = folder_ / "theirs.bmp";
  WriteText(path, "old");
  ASSERT_EQ(::chown(path.c_str(), 1234, 5678), 0);
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ReplaceFileContents(path.string(), kBytes);
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  EXPECT_EQ(info.st_uid, 1234u);
  EXPECT_EQ(info.st_gid, 5678u);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  EXPECT_EQ(info.st_size, static_cast<off_t>(kBytes.size()));
}

// The temporary name beside the target would be longer than PATH_MAX.
TEST_F(FileReplacement, PathNearTheLengthLimitIsSaved) {
  constexpr std::size_t kFolderLength = 4080;
  fs::path deep = folder_;
  while (deep.string().size() + 201 < kFolderLength) deep /= std::string(200, 'd');
  deep /= std::string(kFolderLength - deep.string().size() - 1, 'e');
  fs::create_directories(deep);
  const fs::path path = deep / "pic.bmp";
  ASSERT_LT(path.string().size(), std::size_t{PATH_MAX});
  WriteText(path, "old");
  ReplaceFileContents(path.string(), kBytes);
  EXPECT_EQ(fs::file_size(path), kBytes.size());
  EXPECT_EQ(std::distance(fs::directory_iterator(deep), fs::directory_iterator()), 1);
}

// A folder in which no new name can be made, for root too.
TEST_F(FileReplacement, WritableFileInAFolderThatTakesNoNewNames) {
  const fs::path locked = folder_ / "locked";
  fs::create_directory(locked);
  WriteText(locked / "picture.bmp", "old");
  if (RunningAsRoot()) {
    if (!SetImmutable(locked, true)) GTEST_SKIP() << "no immutable folders on this file system";
  } else {
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
  }
  ReplaceFileContents((locked / "picture.bmp").string(), kBytes);
  const std::string missing = (locked / "new.bmp").string();
  const std::string created = FailureOf(missing).second;
  if (RunningAsRoot()) SetImmutable(locked, false);
  fs::permissions(locked, fs::perms::owner_all);

  EXPECT_EQ(fs::file_size(locked / "picture.bmp"), kBytes.size());
  // A name that cannot be made reports the real cause.
  const std::string reason = RunningAsRoot() ? "Operation not permitted" : "Permission denied";
  EXPECT_EQ(created, "Cannot create file " + missing + ": " + reason);
  EXPECT_EQ(std::distance(fs::directory_iterator(locked), fs::directory_iterator()), 1);
}

TEST_F(FileReplacement, BindMountedFileIsWrittenInPlace) {
  if (!RunningAsRoot()) GTEST_SKIP() << "bind mounts need root";
  const fs::path source = folder_ / "source.bmp";
  const fs::path target = folder_ / "mounted.bmp";
  WriteText(source, "source");
  WriteText(target, "target");
  if (::mount(source.c_str(), target.c_str(), nullptr, MS_BIND, nullptr) != 0) {
    GTEST_SKIP() << "cannot bind-mount here: " << std::strerror(errno);
  }
  ReplaceFileContents(target.string(), kBytes);
  ::umount2(target.c_str(), MNT_DETACH);
  EXPECT_EQ(fs::file_size(source), kBytes.size());
  EXPECT_EQ(ReadAll(target), "target");
}

// The end of a pipe on which a save in a child says that it is midway.
int midwaySignal = -1;

// Writes half the bytes, says so, and blocks until the process is ended.
ssize_t WriteOnceThenHang(int fd, const void* data, std::size_t count) {
  const ssize_t written = ::write(fd, data, count / 2);
  const char midway = 'm';
  if (::write(midwaySignal, &midway, 1) != 1) ::_exit(1);  // the parent reads the end instead
  for (;;) ::pause();
  return written;
}

struct KilledSave {
  const char* what;
  int signal;
  bool unnamedFiles;  // false: as on a file system without them (an NTFS stick)
};

void PrintTo(const KilledSave& c, std::ostream* out) {
  *out << c.what;
}

class KilledSaveTest : public FileReplacement, public ::testing::WithParamInterface<KilledSave> {};

// A save ended midway keeps the old picture whole, and leaves no half-written
// file, hidden or not, unless nothing could remove it (SIGKILL).
TEST_P(KilledSaveTest, KeepsTheOldPictureAndLeavesNothingBehind) {
  const KilledSave& c = GetParam();
  const fs::path path = folder_ / "picture.bmp";
  WriteText(path, "old");
  int midway[2];
  ASSERT_EQ(::pipe2(midway, O_CLOEXEC), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    const rlimit noCore{0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT would leave a core file
    midwaySignal = midway[1];
    TemporaryFile::SetUnnamedFilesForTesting(c.unnamedFiles);
    SetByteWriterForTesting(WriteOnceThenHang);
    ReplaceFileContents(path.string(), kBytes);
    ::_exit(0);
  }
  ::close(midway[1]);
  char said = 0;
  ASSERT_EQ(::read(midway[0], &said, 1), 1) << "the save never got midway";
  ::close(midway[0]);
  ::kill(child, c.signal);
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), c.signal);
  EXPECT_EQ(ReadAll(path), "old");
  if (c.signal != SIGKILL || c.unnamedFiles) {
    EXPECT_EQ(Entries(), std::vector<std::string>{"picture.bmp"});
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, KilledSaveTest,
                         ::testing::Values(KilledSave{"SIGKILL", SIGKILL, true},
                                           KilledSave{"SIGINT", SIGINT, true},
                                           KilledSave{"SIGKILLHidden", SIGKILL, false},
                                           KilledSave{"SIGINTHidden", SIGINT, false},
                                           KilledSave{"SIGTERMHidden", SIGTERM, false},
                                           KilledSave{"SIGHUPHidden", SIGHUP, false},
                                           KilledSave{"SIGPIPEHidden", SIGPIPE, false},
                                           KilledSave{"SIGQUITHidden", SIGQUIT, false}),
                         [](const ::testing::TestParamInfo<KilledSave>& param) {
                           return std::string(param.param.what);
                         });

TEST_F(FileReplacement, WriteToDescriptorReportsTheName) {
  const int fd = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  try {
    WriteToDescriptor(fd, kBytes, "");
    ADD_FAILURE() << "a full device took the bytes";
  } catch (const common::FileError& failure) {
    EXPECT_STREQ(failure.what(), "Stream write error");
    EXPECT_EQ(failure.Detail(), "Cannot write file (empty name): No space left on device");
  }
  ::close(fd);
}

}  // namespace
}  // namespace zelva::files
