#include "files/command_file_lock.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>
#include <string>

namespace zelva::files {

namespace {

struct Hold {
  int fd = -1;  // the descriptor that carries the lock
  int users = 0;
};

// The holds of this process. A child made by fork inherits the parent's
// descriptors, and with them its locks; it must not count them as its own.
struct HoldTable {
  std::mutex mutex;
  pid_t owner = 0;
  std::map<CommandFileLock::Key, Hold> holds;

  void ForgetInheritedHolds() {
    if (owner == ::getpid()) return;
    for (const auto& entry : holds) ::close(entry.second.fd);
    holds.clear();
    owner = ::getpid();
  }
};

HoldTable& Table() {
  static HoldTable table;
  return table;
}

// A descriptor of the file that may carry a write lock: the file opened
// again for writing where allowed, else a copy of the read-only one, which
// can carry only a read lock (it still keeps every writer out).
int LockCarrier(int fd) {
  if ((::fcntl(fd, F_GETFL) & O_ACCMODE) != O_RDONLY) return ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  const int writable = ::open(self.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  return writable >= 0 ? writable : ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
}

// 1 when locked, 0 when another holder has it, -1 when locks are not supported.
int LockWhole(int carrier) {
  struct flock lock {};
  const bool writable = (::fcntl(carrier, F_GETFL) & O_ACCMODE) != O_RDONLY;
  lock.l_type = writable ? F_WRLCK : F_RDLCK;
  lock.l_whence = SEEK_SET;
  if (::fcntl(carrier, F_OFD_SETLK, &lock) == 0) return 1;
  return errno == EAGAIN || errno == EACCES ? 0 : -1;
}

}  // namespace

CommandFileLock& CommandFileLock::operator=(CommandFileLock&& other) noexcept {
  if (this != &other) {
    Release();
    key_ = std::exchange(other.key_, Key{});
    holding_ = std::exchange(other.holding_, false);
  }
  return *this;
}

CommandFileLock::~CommandFileLock() {
  Release();
}

bool CommandFileLock::Acquire(int fd) {
  Release();
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return true;
  const Key key{info.st_dev, info.st_ino};
  HoldTable& table = Table();
  const std::lock_guard guard(table.mutex);
  table.ForgetInheritedHolds();
  if (auto found = table.holds.find(key); found != table.holds.end()) {
    ++found->second.users;
  } else {
    const int carrier = LockCarrier(fd);
    const int locked = carrier >= 0 ? LockWhole(carrier) : -1;
    if (locked <= 0) {
      if (carrier >= 0) ::close(carrier);
      return locked < 0;
    }
    table.holds.emplace(key, Hold{carrier, 1});
  }
  key_ = key;
  holding_ = true;
  return true;
}

void CommandFileLock::Release() {
  if (!holding_) return;
  holding_ = false;
  HoldTable& table = Table();
  const std::lock_guard guard(table.mutex);
  const auto found = table.holds.find(key_);
  if (found == table.holds.end()) return;  // forgotten in a forked child
  if (--found->second.users == 0) {
    ::close(found->second.fd);
    table.holds.erase(found);
  }
}

}  // namespace zelva::files
