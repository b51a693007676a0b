#pragma once

#include <memory>
#include <string>

#include "files/signal_cleanup.h"

namespace zelva::files {

// A new file in a folder that becomes visible under its final name only when
// placed. Where the file system allows it the file has no name at all until
// then (O_TMPFILE), so a process killed midway leaves nothing behind; else it
// has a hidden random name, removed again unless the file was placed, and
// also when a signal ends the process first (files/signal_cleanup.h).
class TemporaryFile {
 public:
  // `folder` is an open descriptor of the folder (it may be O_PATH) that
  // must outlive this object. Check Opened(); Error() tells why not.
  explicit TemporaryFile(int folder);
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  ~TemporaryFile();

  bool Opened() const { return fd_ >= 0; }
  int Descriptor() const { return fd_; }
  bool Named() const { return !name_.empty(); }
  int Error() const { return error_; }

  // Puts the file in place as `name` in the folder, replacing what is there;
  // false (with Error()) when that cannot be done, which leaves no trace.
  bool PlaceAs(const std::string& name);

  // Makes every later file hidden-named, as on a file system without unnamed
  // files; returns the previous setting.
  static bool SetUnnamedFilesForTesting(bool allowed);

 private:
  bool LinkUnder(const std::string& name);
  bool TakeFreshName(bool create);

  int folder_;
  int fd_ = -1;
  std::string name_;  // empty while the file has no name
  bool placed_ = false;
  int error_ = 0;
  std::unique_ptr<SignalRemoval> removal_;  // while the file has a hidden name
};

}  // namespace zelva::files
