#pragma once

#include <string>

namespace zelva::render {

// A fresh folder of its own under the system's temporary folder, removed with
// everything in it when the object goes away, so that a render leaves no
// command file behind.
class PrivateWorkDir {
 public:
  PrivateWorkDir();
  ~PrivateWorkDir();
  PrivateWorkDir(const PrivateWorkDir&) = delete;
  PrivateWorkDir& operator=(const PrivateWorkDir&) = delete;

  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

}  // namespace zelva::render
