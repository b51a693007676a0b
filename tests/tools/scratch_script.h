#pragma once

#include <stdlib.h>

#include <cstdio>
#include <string>

namespace zelva::test {

// A script written to a fresh temporary file for one test, removed with the object.
class ScratchScript {
 public:
  explicit ScratchScript(const std::string& text) {
    char name[] = "/tmp/zelva-script-XXXXXX";
    const int fd = mkstemp(name);
    path_ = name;
    std::FILE* file = fdopen(fd, "w");
    std::fputs(text.c_str(), file);
    std::fclose(file);
  }
  ~ScratchScript() { std::remove(path_.c_str()); }
  ScratchScript(const ScratchScript&) = delete;
  ScratchScript& operator=(const ScratchScript&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace zelva::test
