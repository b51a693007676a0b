#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>

namespace zelva::files {

// The call that writes to a descriptor, as write(2); tests pass one that fails.
using WriteCall = ssize_t (*)(int fd, const void* data, std::size_t count);

// Writes every byte, retrying after a signal (EINTR) and after short writes.
// False at the first failure, with errno saying why; a write that makes no
// progress counts as EIO, as retrying it would loop forever.
inline bool WriteAll(int fd, const void* data, std::size_t size, WriteCall writeCall = ::write) {
  const auto* next = static_cast<const unsigned char*>(data);
  while (size > 0) {
    const ssize_t written = writeCall(fd, next, size);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return false;
    if (written == 0) {
      errno = EIO;
      return false;
    }
    next += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

}  // namespace zelva::files
