#include "files/normalise_script.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <memory>

#include "common/file_error.h"
#include "common/work_stopped.h"
#include "files/command_file.h"
#include "files/posix_file.h"
#include "scripts/script_normaliser.h"

namespace zelva::files {
namespace {

// One piece of the normaliser per read: the limits are checked before each
// piece is written.
constexpr std::size_t kReadBlock = scripts::ScriptNormaliser::kPieceBytes;

common::FileError CannotOpen(const std::string& path, int reason, const std::string& why = "") {
  const std::string text = "Cannot open file " + path;
  return common::FileError(why.empty() ? text : text + ": " + why, "Cannot open file", path, reason,
                           why);
}

bool IsStream(const struct stat& info) {
  return !S_ISREG(info.st_mode) && !S_ISDIR(info.st_mode);
}

bool IsDevice(const struct stat& info) {
  return S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode);
}

// A named device other than a terminal (/dev/zero, a disk) is no script and
// could be read without end; a block device is refused before it is opened.
void RefuseDevice(const std::string& path, int fd, const struct stat& info) {
  if (S_ISBLK(info.st_mode) || (S_ISCHR(info.st_mode) && (fd < 0 || ::isatty(fd) != 1))) {
    throw CannotOpen(path, 0, "a device, not a script");
  }
}

// Opens the script. Where only regular files are taken, a stream is refused
// before it is opened (opening a device may act on it) and the open does not
// wait, so a FIFO made in the meantime cannot block it either.
UniqueFd OpenScript(const std::string& path, ScriptSources sources) {
  const bool regularOnly = sources == ScriptSources::RegularFilesOnly;
  const bool noDevices = sources == ScriptSources::StreamsToo;
  struct stat info {};
  if (regularOnly && ::stat(path.c_str(), &info) == 0 && IsStream(info)) {
    throw CannotOpen(path, 0, "not a regular file");
  }
  if (noDevices && ::stat(path.c_str(), &info) == 0 && S_ISBLK(info.st_mode)) {
    RefuseDevice(path, -1, info);
  }
  UniqueFd script(
      ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | (regularOnly ? O_NONBLOCK : 0)));
  if (!script.IsOpen()) throw CannotOpen(path, errno);
  if (::fstat(script.Get(), &info) != 0) throw CannotOpen(path, errno);
  if (S_ISDIR(info.st_mode)) throw CannotOpen(path, EISDIR);
  if (regularOnly && IsStream(info)) throw CannotOpen(path, 0, "not a regular file");
  if (noDevices && IsDevice(info)) RefuseDevice(path, script.Get(), info);
  return script;
}

void RefuseLargeScript(int script, const std::string& path, std::uint64_t mostBytes) {
  struct stat info {};
  if (::fstat(script, &info) != 0 || !S_ISREG(info.st_mode)) return;
  if (static_cast<std::uint64_t>(info.st_size) <= mostBytes) return;
  throw CannotOpen(path, 0,
                   "the script is larger than " + std::to_string(mostBytes >> 20) + " MiB");
}

bool SameFile(int first, int second) {
  struct stat a {};
  struct stat b {};
  if (::fstat(first, &a) != 0 || ::fstat(second, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// The command file is incomplete: no replay may trust any of it, so nothing
// of it is kept. It is emptied for a replay that reads it through its own
// descriptor, and a regular file is removed, so that no empty data.txt is
// left behind; a name that no longer leads to it is left alone.
void Discard(int commands, const std::string& commandFile) {
  struct stat open {};
  if (::fstat(commands, &open) != 0 || !S_ISREG(open.st_mode)) return;
  if (::ftruncate(commands, 0) != 0) return;
  struct stat named {};
  if (::lstat(commandFile.c_str(), &named) == 0 && named.st_dev == open.st_dev &&
      named.st_ino == open.st_ino) {
    ::unlink(commandFile.c_str());
  }
}

[[noreturn]] void DiscardAndFail(int commands, const std::string& commandFile,
                                 std::int32_t& commandCount, const common::FileError& failure) {
  Discard(commands, commandFile);
  commandCount = 0;
  throw failure;
}

common::FileError WriteFailure(const std::string& commandFile, int reason) {
  return common::FileError("Stream write error", "Cannot write file",
                           CommandFileShownName(commandFile), reason);
}

common::FileError TooLong(const std::string& scriptPath, std::uint64_t mostBytes) {
  const std::string why = "the script is too long: its command file would grow beyond " +
                          std::to_string(mostBytes >> 20) + " MiB";
  return common::FileError("Cannot read file " + scriptPath + ": " + why, "Cannot read file",
                           scriptPath, 0, why);
}

void CheckLimits(int out, std::uint64_t written, const std::string& scriptPath,
                 const std::string& commandFile, std::int32_t& commandCount,
                 const NormaliseLimits& limits) {
  if (written > limits.mostCommandFileBytes) {
    DiscardAndFail(out, commandFile, commandCount,
                   TooLong(scriptPath, limits.mostCommandFileBytes));
  }
  if (limits.stop != nullptr && limits.stop->load(std::memory_order_relaxed)) {
    Discard(out, commandFile);
    commandCount = 0;
    throw common::WorkStopped();
  }
}

// Writes the normaliser's bytes to the command file; past the limit, or when
// they cannot be written, it discards the command file and fails.
class CommandFileSink final : public scripts::ByteSink {
 public:
  CommandFileSink(int out, const std::string& scriptPath, const std::string& commandFile,
                  std::int32_t& commandCount, const NormaliseLimits& limits)
      : out_(out),
        scriptPath_(scriptPath),
        commandFile_(commandFile),
        commandCount_(commandCount),
        limits_(limits) {}

  void Write(const unsigned char* bytes, std::size_t size) override {
    written_ += size;
    CheckLimitsNow();
    if (!WriteAll(out_, bytes, size)) {
      DiscardAndFail(out_, commandFile_, commandCount_, WriteFailure(commandFile_, errno));
    }
  }

  void CheckLimitsNow() {
    CheckLimits(out_, written_, scriptPath_, commandFile_, commandCount_, limits_);
  }
  [[noreturn]] void Fail(const common::FileError& failure) {
    DiscardAndFail(out_, commandFile_, commandCount_, failure);
  }

 private:
  int out_;
  const std::string& scriptPath_;
  const std::string& commandFile_;
  std::int32_t& commandCount_;
  const NormaliseLimits& limits_;
  std::uint64_t written_ = 0;
};

// Copies the script's text through the normaliser into the command file; the
// number of commands copied.
std::uint32_t CopyMapped(int script, CommandFileSink& commands, const std::string& scriptPath) {
  // Left uninitialised: every byte is written before it is read.
  const auto input = std::make_unique_for_overwrite<unsigned char[]>(kReadBlock);
  scripts::ScriptNormaliser normaliser;
  while (!normaliser.TextEnded()) {
    commands.CheckLimitsNow();
    const long got = ReadSome(script, input.get(), kReadBlock);
    if (got < 0) {
      commands.Fail(common::FileError("Cannot read file " + scriptPath, "Cannot read file",
                                      scriptPath, errno));
    }
    if (got == 0) break;
    normaliser.Feed({input.get(), static_cast<std::size_t>(got)}, commands);
  }
  return normaliser.CommandCount();
}

// A command file that cannot be made leaves nothing a replay could trust.
OpenCommandFile OpenCommandsForWriting(const std::string& commandFile, std::int32_t& commandCount) {
  try {
    return OpenCommandFileForWriting(commandFile);
  } catch (const common::FileError&) {
    commandCount = 0;
    throw;
  }
}

}  // namespace

void NormaliseScript(const std::string& scriptPath, std::int32_t& commandCount,
                     const std::string& commandFile, ScriptSources sources,
                     const NormaliseLimits& limits) {
  UniqueFd script = OpenScript(scriptPath, sources);
  RefuseLargeScript(script.Get(), scriptPath, limits.mostScriptBytes);
  OpenCommandFile commands = OpenCommandsForWriting(commandFile, commandCount);
  // Emptying the command file would destroy the script before it is read.
  if (SameFile(script.Get(), commands.fd.Get())) {
    throw CannotOpen(scriptPath, 0, "the script is the command file; rename the script");
  }
  HoldForWriting(commands, commandFile);
  const int out = commands.fd.Get();
  if (::ftruncate(out, 0) != 0 && errno != EINVAL) {
    DiscardAndFail(out, commandFile, commandCount, WriteFailure(commandFile, errno));
  }
  CommandFileSink sink(out, scriptPath, commandFile, commandCount, limits);
  const std::uint32_t count = CopyMapped(script.Get(), sink, scriptPath);
  script.Close();
  if (!commands.fd.Close()) {
    commandCount = 0;
    throw WriteFailure(commandFile, errno);
  }
  // The count wraps like every 32-bit counter of the program.
  commandCount = static_cast<std::int32_t>(count);
}

}  // namespace zelva::files
