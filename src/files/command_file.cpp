/*
 * Opens the command file for writing or reading and turns failures into file errors that name the
 * file. Writing takes two steps, opening and then HoldForWriting, and both report failure by
 * throwing; reading opens and locks in one call and stores the failure in the result instead.
 */
#include "files/command_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

namespace zelva::files {

namespace {

constexpr const char* kInUse = "another program is using it";

common::FileError CannotCreate(const std::string& shown, int reason, const std::string& why = "") {
  const std::string text = "Cannot create file " + shown;
  return common::FileError(why.empty() ? text : text + ": " + why, "Cannot create file", shown,
                           reason, why);
}

common::FileError CannotOpen(const std::string& path, int reason, const std::string& why = "") {
  const std::string text = "Cannot open file " + path;
  return common::FileError(why.empty() ? text : text + ": " + why, "Cannot open file", path, reason,
                           why);
}

}  // namespace

std::string CommandFileShownName(const std::string& path) {
  if (path.empty() || path[0] == '/') return path;
  // getcwd allocates the buffer itself when given null, hence the free.
  const std::unique_ptr<char, decltype(&std::free)> folder(::getcwd(nullptr, 0), &std::free);
  if (!folder) return path;  // a working directory that is gone has no name to show
  const std::string prefix(folder.get());
  return prefix == "/" ? "/" + path : prefix + "/" + path;
}

OpenCommandFile OpenCommandFileForWriting(const std::string& path) {
  OpenCommandFile file;
  // O_NOFOLLOW makes the open fail on a symbolic link, and without O_TRUNC the old contents stay.
  file.fd =
      UniqueFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0666));
  if (!file.fd.IsOpen()) {
    // Saved before lstat, which can overwrite errno.
    const int reason = errno;
    struct stat link {};
    const bool isLink = ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    throw CannotCreate(CommandFileShownName(path), reason, isLink ? "it is a symbolic link" : "");
  }
  return file;
}

void HoldForWriting(OpenCommandFile& file, const std::string& path) {
  if (!file.lock.Acquire(file.fd.Get())) throw CannotCreate(CommandFileShownName(path), 0, kInUse);
}

OpenCommandFile OpenCommandFileForReading(const std::string& path) {
  OpenCommandFile file;
  file.fd = OpenForReading(path);
  if (!file.fd.IsOpen()) {
    // With errno at 0 the failure is reported as the path being a directory.
    file.failure = CannotOpen(path, errno != 0 ? errno : EISDIR);
  } else if (!file.lock.Acquire(file.fd.Get())) {
    // Closed so that a stored failure always goes with an fd that is not open.
    file.fd.Close();
    file.failure = CannotOpen(path, 0, kInUse);
  }
  return file;
}

}  // namespace zelva::files
