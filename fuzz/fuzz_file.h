#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace zelva::fuzz {

// An anonymous in-memory file (memfd) that the code under test opens by a
// path of its own, so a fuzz run never touches the disk and leaves nothing
// behind.
class MemoryFile {
 public:
  explicit MemoryFile(const std::uint8_t* data = nullptr, std::size_t size = 0);
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;
  ~MemoryFile();

  // A path that opens this same file, e.g. "/proc/self/fd/7".
  const std::string& Path() const { return path_; }
  int Descriptor() const { return fd_; }
  std::string Contents() const;

 private:
  int fd_;
  std::string path_;
};

// Stops the run the way a sanitizer report does, so libFuzzer keeps the input.
[[noreturn]] void Fail(const char* what);

inline void Check(bool condition, const char* what) {
  if (!condition) Fail(what);
}

}  // namespace zelva::fuzz
