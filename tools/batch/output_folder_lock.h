#pragma once

#include <string>

namespace zelva::batch {

// Holds the output folder for one batch at a time while the object lives:
// two batches into one folder would mix their pictures on one sheet. The
// lock goes with the process, so a killed batch leaves nothing to clear.
class OutputFolderLock {
 public:
  // Throws zelva::Exception naming the folder when it cannot be opened or
  // another batch holds it.
  explicit OutputFolderLock(const std::string& folder);
  ~OutputFolderLock();
  OutputFolderLock(const OutputFolderLock&) = delete;
  OutputFolderLock& operator=(const OutputFolderLock&) = delete;

 private:
  int fd_;
};

}  // namespace zelva::batch
