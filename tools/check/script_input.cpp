/*
 * Gives the learners' reader two views of one script: its text as written, for positions, and its
 * normalised commands, for the replay. The first constructor checks the input, copies a stream
 * into the private folder and normalises the script into a command file; the second takes a
 * command file already made. Afterwards OpenScript and OpenCommands open those files anew for each
 * reading, and ReadScript pairs them under the session's command count and move limit.
 */
#include "check/script_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "common/file_error.h"
#include "common/work_stopped.h"
#include "files/file_byte_source.h"
#include "files/normalise_script.h"
#include "learner/script_reading.h"

namespace zelva::check {
namespace {

[[noreturn]] void Unreadable(const std::string& name, const std::string& why) {
  throw learner::UnreadableScript(name + ": " + why);
}

[[noreturn]] void Unreadable(const std::string& name, int error) {
  Unreadable(name, std::strerror(error));
}

// A named device other than a terminal (/dev/zero) is no script and could
// be copied without end.
bool IsNamedDevice(const std::string& path, int fd, const struct stat& info) {
  // Standard input is taken whatever it is, even a device; only a device given by its path is
  // refused.
  if (path == "-") return false;
  return S_ISBLK(info.st_mode) || (S_ISCHR(info.st_mode) && ::isatty(fd) != 1);
}

files::UniqueFd OpenNamed(const std::string& path) {
  // A duplicate, so that closing the UniqueFd leaves the process's own standard input open.
  if (path == "-") return files::UniqueFd(::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0));
  return files::UniqueFd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
}

void CopyStream(const files::UniqueFd& from, const std::string& name, const std::string& to) {
  const files::UniqueFd copy = files::CreateOrTruncate(to);
  if (!copy.IsOpen()) Unreadable(to, errno);
  std::vector<unsigned char> block(1 << 20);
  for (std::uint64_t copied = 0;; copied += block.size()) {
    if (copied > files::kMostStreamedCommandFileBytes) Unreadable(name, "the script is too long");
    const long got = files::ReadSome(from.Get(), block.data(), block.size());
    if (got < 0) Unreadable(name, errno);
    if (got == 0) return;
    if (!files::WriteAll(copy.Get(), block.data(), static_cast<std::size_t>(got))) {
      Unreadable(to, errno);
    }
  }
}

// The script as it stands: a stream is first copied whole into `workDir`.
std::string ScriptFileOf(const std::string& scriptPath, const files::PrivateWorkDir& workDir) {
  const files::UniqueFd script = OpenNamed(scriptPath);
  if (!script.IsOpen()) Unreadable(scriptPath, errno);
  struct stat info {};
  if (::fstat(script.Get(), &info) != 0) Unreadable(scriptPath, errno);
  // Opening a directory read-only succeeds on Linux, so it has to be turned away here.
  if (S_ISDIR(info.st_mode)) Unreadable(scriptPath, EISDIR);
  if (IsNamedDevice(scriptPath, script.Get(), info)) Unreadable(scriptPath, "a device, not a script");
  // A script redirected to standard input is copied even when it is a regular file, because "-" is
  // no path that OpenScript could open again.
  if (scriptPath != "-" && S_ISREG(info.st_mode)) return scriptPath;
  std::string copy = workDir.StreamCopy();
  CopyStream(script, scriptPath, copy);
  return copy;
}

// Failures name `shownName`, since `scriptFile` may be the private copy, whose path would tell the
// user nothing.
std::int32_t Normalised(const std::string& shownName, const std::string& scriptFile,
                        const std::string& commandFile, const std::atomic<bool>* stop) {
  std::int32_t commandCount = 0;
  try {
    files::NormaliseScript(
        scriptFile, commandCount, commandFile, files::ScriptSources::RegularFilesOnly,
        {.mostCommandFileBytes = files::kMostStreamedCommandFileBytes, .stop = stop});
  } catch (const common::WorkStopped&) {
    // A stop passes through as itself, ahead of the handler that turns failures into
    // UnreadableScript.
    throw;
  } catch (const common::Exception& failure) {
    throw learner::UnreadableScript(shownName + ": " + common::DetailedMessage(failure));
  }
  return commandCount;
}

scripts::DrawAsk LimitedTo(std::int32_t moveLimit) {
  return {moveLimit, true, false};
}

}  // namespace

scripts::ReplayCommands CheckedCommandFile::Open() const {
  scripts::ReplayCommands commands;
  files::UniqueFd fd = files::OpenForReading(path_);
  if (!fd.IsOpen()) throw learner::UnreadableScript(path_ + ": cannot be opened");
  commands.bytes = std::make_unique<files::FileByteSource>(std::move(fd), path_);
  return commands;
}

// Members are initialised in the order the header declares them, and the later ones need the
// earlier: the folder before the copy and the command file's path, both files before Normalised,
// whose count the session takes.
ScriptInput::ScriptInput(const std::string& scriptPath, std::int32_t moveLimit,
                         const std::atomic<bool>* stop)
    : workDir_(std::in_place),
      shownName_(scriptPath),
      scriptFile_(ScriptFileOf(scriptPath, *workDir_)),
      commandFile_(workDir_->CommandFile()),
      session_(commandFile_, Normalised(shownName_, scriptFile_, commandFile_.Path(), stop),
               LimitedTo(moveLimit)) {}

// `commandCount` has to be the count that normalising gave for this very `commandFile`; no private
// folder is made.
ScriptInput::ScriptInput(const std::string& scriptPath, const std::string& commandFile,
                         std::int32_t commandCount, std::int32_t moveLimit)
    : shownName_(scriptPath),
      scriptFile_(scriptPath),
      commandFile_(commandFile),
      session_(commandFile_, commandCount, LimitedTo(moveLimit)) {}

files::UniqueFd ScriptInput::OpenScript() const {
  files::UniqueFd script = files::OpenForReading(scriptFile_);
  if (!script.IsOpen()) Unreadable(shownName_, errno);
  return script;
}

std::unique_ptr<scripts::ByteSource> ScriptInput::OpenCommands() const {
  return commandFile_.Open().bytes;
}

void ReadScript(const ScriptInput& input, learner::DispatchSink& sink) {
  files::FileByteSource script(input.OpenScript(), input.ShownName());
  const scripts::ScriptSession& session = input.Session();
  learner::ReadScript(script, input.OpenCommands(), session.CommandCount(), session.MoveLimit(),
                      sink);
}

}  // namespace zelva::check
