/*
 * Claims a folder by creating or opening its command file and locking it. The object that Hold
 * returns keeps the folder, file and lock together until its destructor runs, which unlinks a file
 * it created that is still empty. The private variant makes a temporary folder first and then goes
 * through the same Hold. OpenOwnFolder vets a folder through its open descriptor, in the form Hold
 * takes.
 */
#include "files/command_folder.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "files/normalise_script.h"

namespace zelva::files {

namespace {

// No O_TRUNC, so an existing file keeps its bytes; O_NONBLOCK keeps a FIFO without a reader from
// blocking the open.
constexpr int kCommandFileFlags = O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;

std::string ModeText(mode_t mode) {
  char text[8];
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

std::unique_ptr<CommandFolder> CommandFolder::Hold(UniqueFd folder, std::string path) {
  std::unique_ptr<CommandFolder> held(new CommandFolder());
  // O_EXCL makes success prove that this call created the file, which made_ records for the
  // destructor.
  int fd = ::openat(folder.Get(), kCommandFileName, kCommandFileFlags | O_CREAT | O_EXCL, 0666);
  held->made_ = fd >= 0;
  if (fd < 0 && errno == EEXIST) fd = ::openat(folder.Get(), kCommandFileName, kCommandFileFlags);
  if (fd < 0) return nullptr;
  held->file_.fd = UniqueFd(fd);
  held->folder_ = std::move(folder);
  held->path_ = std::move(path);
  if (!held->file_.lock.Acquire(fd)) {
    held->made_ = false;  // another program's file now, made or not
    return nullptr;
  }
  return held;
}

std::unique_ptr<CommandFolder> CommandFolder::HoldInPrivateFolder() {
  try {
    auto privateFolder = std::make_unique<PrivateWorkDir>("zelva");
    const std::string path = privateFolder->Path();
    UniqueFd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!folder.IsOpen()) return nullptr;
    std::unique_ptr<CommandFolder> held = Hold(std::move(folder), path);
    // Handed over only on success; otherwise the local pointer removes the private folder on
    // return.
    if (held) held->privateFolder_ = std::move(privateFolder);
    return held;
  } catch (const common::FileError&) {
    return nullptr;
  }
}

CommandFolder::~CommandFolder() {
  if (!made_) return;
  // Only the file this hold made, and only while nothing was written to it.
  struct stat open {};
  struct stat named {};
  // Device and inode must match, so a different file since put under the name survives.
  if (::fstat(file_.fd.Get(), &open) == 0 && open.st_size == 0 &&
      ::fstatat(folder_.Get(), kCommandFileName, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
      named.st_dev == open.st_dev && named.st_ino == open.st_ino) {
    ::unlinkat(folder_.Get(), kCommandFileName, 0);
  }
}

std::optional<UniqueFd> OpenOwnFolder(int at, const std::string& name, std::string& why) {
  if (::mkdirat(at, name.c_str(), 0700) != 0 && errno != EEXIST) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  UniqueFd folder(::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat info {};
  if (!folder.IsOpen()) {
    // Saved first, as fstatat may overwrite errno.
    const int reason = errno;
    const bool link =
        ::fstatat(at, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(info.st_mode);
    why = link ? "it is a symbolic link" : std::strerror(reason);
    return std::nullopt;
  }
  if (::fstat(folder.Get(), &info) != 0) {
    why = std::strerror(errno);
    return std::nullopt;
  }
  if (info.st_uid != ::geteuid()) {
    why = "it belongs to another user";
    return std::nullopt;
  }
  // Mode 0750 & 077 leaves 050, so that folder is refused.
  if ((info.st_mode & 077) != 0) {
    why = "others may use it (mode " + ModeText(info.st_mode) + ")";
    return std::nullopt;
  }
  return folder;
}

}  // namespace zelva::files
