#include "files/posix_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace zelva::files {

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) {
    Close();
    fd_ = other.Release();
  }
  return *this;
}

UniqueFd::~UniqueFd() { Close(); }

int UniqueFd::Release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

bool UniqueFd::Close() {
  if (fd_ < 0) return true;
  const int fd = Release();
  // Linux closes the descriptor even when close reports EINTR: never retry.
  return ::close(fd) == 0 || errno == EINTR;
}

UniqueFd OpenForReading(const std::string& path) {
  UniqueFd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (!fd.IsOpen()) return fd;
  // A directory opens fine for reading but has no text to read.
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) return UniqueFd();
  if (S_ISDIR(info.st_mode)) {
    errno = EISDIR;
    return UniqueFd();
  }
  return fd;
}

UniqueFd CreateOrTruncate(const std::string& path) {
  return UniqueFd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
}

long ReadSome(int fd, unsigned char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(fd, buffer, size);
    if (got >= 0 || errno != EINTR) return static_cast<long>(got);
  }
}

}  // namespace zelva::files
