#pragma once

#include <string>

namespace zelva::render {

// A fresh folder of its own under the system's temporary folder for the
// command file, removed with everything in it when the object goes away, or
// when a signal ends the process first, so that a render leaves no command
// file behind.
class PrivateWorkDir {
 public:
  PrivateWorkDir();
  ~PrivateWorkDir();
  PrivateWorkDir(const PrivateWorkDir&) = delete;
  PrivateWorkDir& operator=(const PrivateWorkDir&) = delete;

  std::string CommandFile() const { return path_ + "/data.txt"; }

 private:
  std::string path_;
};

}  // namespace zelva::render
