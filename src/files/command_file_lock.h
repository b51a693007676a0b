#pragma once

#include <sys/types.h>

#include <utility>

namespace zelva::files {

// The process's advisory hold on a command file, kept for as long as any of
// its users has the file open, so that another program that opens the same
// file meanwhile can refuse instead of reading or rewriting it under us.
//
// The hold is an open file description lock (F_OFD_SETLK): unlike a
// process's record locks it does not vanish when some other descriptor of
// the file is closed, and it is taken on a descriptor of its own. Users in
// one process share one hold per file, so actions nested inside a replay
// open, rewrite and read the file exactly as before.
class CommandFileLock {
 public:
  CommandFileLock() = default;
  CommandFileLock(CommandFileLock&& other) noexcept
      : key_(std::exchange(other.key_, Key{})), holding_(std::exchange(other.holding_, false)) {}
  CommandFileLock& operator=(CommandFileLock&& other) noexcept;
  CommandFileLock(const CommandFileLock&) = delete;
  CommandFileLock& operator=(const CommandFileLock&) = delete;
  ~CommandFileLock();

  // Takes or shares the hold on the file open as fd: false when another
  // program holds it. Files that are not regular, and file systems without
  // such locks, are let through without a hold.
  bool Acquire(int fd);

  struct Key {
    dev_t device = 0;
    ino_t inode = 0;
    friend auto operator<=>(const Key&, const Key&) = default;
  };

 private:
  void Release();

  Key key_;
  bool holding_ = false;
};

}  // namespace zelva::files
