#include "files/file_replacement.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <optional>

#include "common/file_error.h"
#include "files/temporary_file.h"
#include "files/write_all.h"

namespace zelva::files {

namespace {

// As the kernel's own limit on links followed in one lookup.
constexpr int kMaxLinkHops = 40;

ByteWriter currentWriter = ::write;

[[noreturn]] void FailToCreate(const std::string& path, int reason) {
  throw common::FileError("Cannot create file " + path, "Cannot create file", path, reason);
}

[[noreturn]] void FailToWrite(const std::string& path, int reason) {
  throw common::FileError("Stream write error", "Cannot write file", path, reason);
}

[[noreturn]] void FailOnLinkLoop(const std::string& path) {
  throw common::FileError("Cannot create file " + path + ": the symbolic links form a loop",
                          "Cannot create file", path, ELOOP);
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The window's process has helper threads of the toolkit, so the mask is read
// from /proc where possible: setting and restoring it would briefly change it
// for every thread.
mode_t CurrentUmask() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("Umask:", 0) == 0) {
      return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
    }
  }
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return mask;
}

// errno of the first failed write, or 0 once every byte is written.
int WriteAll(int fd, const std::vector<std::uint8_t>& bytes) {
  return files::WriteAll(fd, bytes.data(), bytes.size(), currentWriter) ? 0 : errno;
}

// Links in /proc (/dev/stdout and the other descriptor links) name an open
// file rather than a path one could save beside.
bool IsDescriptorLink(const std::string& link) {
  struct statfs system {};
  return ::statfs(FolderOf(link).c_str(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC;
}

std::optional<std::string> LinkText(const std::string& link) {
  std::string text(PATH_MAX, '\0');
  const ssize_t size = ::readlink(link.c_str(), text.data(), text.size());
  if (size < 0 || static_cast<std::size_t>(size) >= text.size()) return std::nullopt;
  text.resize(static_cast<std::size_t>(size));
  return text;
}

// Where a save through `path` puts its bytes: symbolic links are followed to
// the name they finally lead to, which need not exist yet. Nothing for a
// descriptor link, which is written through as it stands.
std::optional<std::string> FinalName(const std::string& path) {
  std::string name = path;
  for (int hops = 0; hops <= kMaxLinkHops; ++hops) {
    struct stat info {};
    if (::lstat(name.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return name;
    if (IsDescriptorLink(name)) return std::nullopt;
    const std::optional<std::string> text = LinkText(name);
    if (!text || text->empty()) return name;
    name = (*text)[0] == '/' ? *text : FolderOf(name) + "/" + *text;
  }
  FailOnLinkLoop(path);
}

// Opens the target itself, empties a regular file and writes the bytes.
void WriteInPlace(const std::string& target, const std::string& shown,
                  const std::vector<std::uint8_t>& bytes, Durability durability) {
  const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY, 0666);
  if (fd < 0) FailToCreate(shown, errno);
  struct stat info {};
  const bool regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  int error = regular && ::ftruncate(fd, 0) != 0 ? errno : WriteAll(fd, bytes);
  // The old bytes are gone already: a save reported done must be on disk
  // (late write errors show here). Pipes, terminals and devices take no
  // fsync; their bytes are on their way.
  if (error == 0 && regular && durability == Durability::OnDisk && ::fsync(fd) != 0) error = errno;
  if (::close(fd) != 0 && error == 0 && errno != EINTR) error = errno;
  if (error != 0) FailToWrite(shown, error);
}

// Gives the new file what the old one had; false where that is not allowed,
// as the new file would then belong to someone else than the old one.
bool TakeOwnerAndMode(int fd, const struct stat& old) {
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) return false;
  return ::fchmod(fd, old.st_mode & 07777) == 0;  // after fchown, which may clear set-id bits
}

bool GiveNewFileMode(int fd, const TemporaryFile& file) {
  // An unnamed file was made with the usual mode; a named one with 0600.
  return !file.Named() || ::fchmod(fd, 0666 & ~CurrentUmask()) == 0;
}

// Closes the folder's descriptor however the replacement ends.
class OpenFolder {
 public:
  explicit OpenFolder(const std::string& path)
      : fd_(::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC)) {}
  OpenFolder(const OpenFolder&) = delete;
  OpenFolder& operator=(const OpenFolder&) = delete;
  ~OpenFolder() {
    if (fd_ >= 0) ::close(fd_);
  }
  int Descriptor() const { return fd_; }

 private:
  int fd_;
};

// The atomic replacement, over `old` when there is one; false when it could not be made, before
// anything visible changed, so that the caller writes in place instead. A failed write throws:
// writing in place would then fail too, and cost the old bytes.
bool ReplaceThroughTemporary(const std::string& target, const struct stat* old,
                             const std::string& shown, const std::vector<std::uint8_t>& bytes,
                             Durability durability) {
  const OpenFolder folder(FolderOf(target));
  if (folder.Descriptor() < 0) return false;
  TemporaryFile file(folder.Descriptor());
  if (!file.Opened()) return false;
  const int fd = file.Descriptor();
  if (const int error = WriteAll(fd, bytes); error != 0) FailToWrite(shown, error);
  if (!(old ? TakeOwnerAndMode(fd, *old) : GiveNewFileMode(fd, file))) return false;
  // Before the rename: else a power cut soon after it can leave the name
  // with an empty file, and the old picture lost.
  if (durability == Durability::OnDisk && ::fsync(fd) != 0) FailToWrite(shown, errno);
  return file.PlaceAs(BaseNameOf(target));
}

}  // namespace

void ReplaceFileContents(const std::string& path, const std::vector<std::uint8_t>& bytes,
                         Durability durability) {
  if (path.empty()) FailToCreate(path, ENOENT);
  struct stat existing {};
  const bool exists = ::stat(path.c_str(), &existing) == 0;
  if (!exists && errno == ELOOP) FailOnLinkLoop(path);
  if (exists && S_ISDIR(existing.st_mode)) FailToCreate(path, EISDIR);
  const std::optional<std::string> target = FinalName(path);
  if ((exists && !S_ISREG(existing.st_mode)) || !target) {
    WriteInPlace(path, path, bytes, durability);
    return;
  }
  // A file without write permission is not replaced behind its back.
  if (exists && ::access(target->c_str(), W_OK) != 0) FailToCreate(path, errno);
  if (!ReplaceThroughTemporary(*target, exists ? &existing : nullptr, path, bytes, durability)) {
    WriteInPlace(*target, path, bytes, durability);
  }
}

void WriteToDescriptor(int fd, const std::vector<std::uint8_t>& bytes, const std::string& name) {
  if (const int error = WriteAll(fd, bytes); error != 0) FailToWrite(name, error);
}

ByteWriter SetByteWriterForTesting(ByteWriter writer) {
  const ByteWriter previous = currentWriter;
  currentWriter = writer;
  return previous;
}

}  // namespace zelva::files
