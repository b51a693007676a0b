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
  if (fd_ < 0) throw Exception("Cannot open folder " + folder + ": " + std::strerror(errno));
  if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
  const int reason = errno;
  ::close(fd_);
  if (reason == EWOULDBLOCK) {
    throw Exception("Cannot write into folder " + folder +
                    ": another batch is writing into it; wait for it to finish");
  }
  throw Exception("Cannot lock folder " + folder + ": " + std::strerror(reason));
}

OutputFolderLock::~OutputFolderLock() {
  ::close(fd_);
}

}  // namespace zelva::batch
