#pragma once

#include <memory>
#include <string>

#include "files/signal_cleanup.h"

namespace zelva::files {

// A fresh folder of its own under the system's temporary folder for the
// command file, removed with everything in it when the object goes away, or
// when a signal ends the process first, so that a render leaves no command
// file behind. Several may live at once, on different threads.
class PrivateWorkDir {
 public:
  // The folder's name starts with `prefix`.
  explicit PrivateWorkDir(const char* prefix = "zelva-render");
  ~PrivateWorkDir();
  PrivateWorkDir(const PrivateWorkDir&) = delete;
  PrivateWorkDir& operator=(const PrivateWorkDir&) = delete;

  const std::string& Path() const { return path_; }
  std::string CommandFile() const { return path_ + "/data.txt"; }
  // Where a script that is a stream is copied, to be read more than once.
  std::string StreamCopy() const { return path_ + "/script"; }

 private:
  std::string path_;
  std::unique_ptr<SignalRemoval> removal_;
};

}  // namespace zelva::files
