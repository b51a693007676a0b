/*
 * Holds a fuzz input in a memfd that is filled once in the constructor and closed in the
 * destructor, so its path works only while the object lives.
 */
#include "fuzz_file.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "files/write_all.h"

namespace zelva::fuzz {

// fd_ is declared before path_, so it is already set when the path is built from it.
MemoryFile::MemoryFile(const std::uint8_t* data, std::size_t size)
    : fd_(::memfd_create("zelva-fuzz", MFD_CLOEXEC)),
      path_("/proc/self/fd/" + std::to_string(fd_)) {
  Check(fd_ >= 0, "memfd_create failed");
  Check(files::WriteAll(fd_, data, size), "writing the fuzz input failed");
}

MemoryFile::~MemoryFile() {
  ::close(fd_);
}

std::string MemoryFile::Contents() const {
  std::string contents;
  char block[65536];
  // pread takes its own offset, so reading starts at byte 0 wherever the descriptor's position
  // stands.
  for (off_t offset = 0;;) {
    const ssize_t got = ::pread(fd_, block, sizeof block, offset);
    Check(got >= 0, "reading back a memory file failed");
    if (got == 0) return contents;
    contents.append(block, static_cast<std::size_t>(got));
    offset += got;
  }
}

void Fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace zelva::fuzz
