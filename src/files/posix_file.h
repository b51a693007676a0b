#pragma once

#include <cstddef>
#include <string>

#include "files/write_all.h"

namespace zelva::files {

// Owns one POSIX file descriptor and closes it when it goes out of scope, so
// that a hook that throws in the middle of a replay leaves no file open.
class UniqueFd {
 public:
  UniqueFd() = default;
  explicit UniqueFd(int fd) : fd_(fd) {}
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  UniqueFd(UniqueFd&& other) noexcept : fd_(other.Release()) {}
  UniqueFd& operator=(UniqueFd&& other) noexcept;
  ~UniqueFd();

  int Get() const { return fd_; }
  bool IsOpen() const { return fd_ >= 0; }
  int Release();
  // Closes the descriptor and reports whether the kernel accepted the close
  // (a late write error can surface only here).
  bool Close();

 private:
  int fd_ = -1;
};

// Opens an existing regular file (or anything readable that is not a
// directory) for reading; an unopened UniqueFd on failure.
UniqueFd OpenForReading(const std::string& path);

// Creates or empties the file in place (O_TRUNC, never a rename, so a reader
// that holds the old descriptor reads on in the rewritten file).
UniqueFd CreateOrTruncate(const std::string& path);

// read(2) retried on EINTR: the number of bytes read, 0 at the end, -1 on error.
long ReadSome(int fd, unsigned char* buffer, std::size_t size);

}  // namespace zelva::files
