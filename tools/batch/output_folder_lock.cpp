#include "batch/output_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "common/exception.h"

namespace zelva::batch {

OutputFolderLock::OutputFolderLock(const std::string& folder)
    : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
  if (fd_ < 0)
    throw common::Exception("Cannot open folder " + folder + ": " + std::strerror(errno));
  // A file system without such locks (some network ones) gets the batch
  // unguarded, as before, rather than none at all.
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0 || errno != EWOULDBLOCK) return;
  ::close(fd_);
  fd_ = -1;
  throw common::Exception("Cannot write into folder " + folder +
                          ": another batch is writing into it; wait for it to finish");
}

OutputFolderLock::~OutputFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace zelva::batch
