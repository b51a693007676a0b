/*
 * Finds the scripts of a folder and opens them without being held up by special files. ListScripts
 * sorts every entry into taken or not taken by kind and name only; whether a taken entry is a
 * regular file is tested later, by OpenScript, on the opened descriptor. Failing to read the
 * folder throws, while a script that cannot be opened comes back as a problem text with no
 * descriptor.
 */
#include "batch/script_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

#include "common/exception.h"

namespace zelva::batch {

namespace {

struct DirCloser {
  void operator()(DIR* dir) const { ::closedir(dir); }
};

bool IsFolder(const std::string& path) {
  struct stat info {};
  // stat follows symbolic links, so a link to a folder counts as a folder. A dangling link fails
  // here and is then judged by its name.
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string KindOf(mode_t mode) {
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISDIR(mode)) return "a folder";
  return "not a regular file";
}

template <typename Entry>
void SortByName(std::vector<Entry>& entries) {
  // Compares bytes, not the locale's order: "B.txt" comes before "a.txt".
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.name < b.name; });
}

}  // namespace

std::vector<ScriptEntry> ListScripts(const std::string& folder, const std::string& glob,
                                     bool ignoreCase, std::vector<NotTaken>* notTaken) {
  const std::unique_ptr<DIR, DirCloser> dir(::opendir(folder.c_str()));
  if (!dir) throw common::Exception("Cannot read folder " + folder + ": " + std::strerror(errno));
  std::vector<ScriptEntry> entries;
  std::vector<NotTaken> others;
  // FNM_PERIOD makes a leading dot match only a dot written in the glob: "*" leaves out ".a.txt",
  // ".*" takes it.
  const int flags = FNM_PERIOD | (ignoreCase ? FNM_CASEFOLD : 0);
  for (;;) {
    // readdir returns null both at the end and on an error, and only errno tells them apart. It is
    // cleared on every turn because the stat in IsFolder may have set it.
    errno = 0;
    const dirent* entry = ::readdir(dir.get());
    if (entry == nullptr) break;
    const std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    const std::string path = folder + "/" + name;
    if (IsFolder(path)) {
      others.push_back({name, NotTaken::Why::kFolder});
    } else if (::fnmatch(glob.c_str(), name.c_str(), flags) == 0) {
      entries.push_back({name, path});
    } else {
      others.push_back({name, name[0] == '.' ? NotTaken::Why::kHidden : NotTaken::Why::kPattern});
    }
  }
  if (errno != 0)
    throw common::Exception("Cannot read folder " + folder + ": " + std::strerror(errno));
  SortByName(entries);
  SortByName(others);
  if (notTaken != nullptr) *notTaken = std::move(others);
  return entries;
}

OpenedScript OpenScript(const std::string& path) {
  // O_NONBLOCK: opening a FIFO without a writer must not wait for one.
  files::UniqueFd fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!fd.IsOpen()) return {{}, "Cannot open file " + path + ": " + std::strerror(errno)};
  struct stat info {};
  // Asks about the open descriptor, so the answer holds for the very file that will be read, even
  // if the name is replaced meanwhile.
  if (::fstat(fd.Get(), &info) != 0) {
    return {{}, "Cannot read file " + path + ": " + std::strerror(errno)};
  }
  if (!S_ISREG(info.st_mode)) {
    return {{}, "Skipped " + path + ": " + KindOf(info.st_mode) + ", not a script file", false};
  }
  return {std::move(fd), {}};
}

std::string PathOfOpenFile(int fd) {
  // Descriptor 5 gives "/proc/self/fd/5", which is valid only in this process and while the
  // descriptor stays open.
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace zelva::batch
