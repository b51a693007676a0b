#pragma once

#include <cstring>
#include <exception>
#include <string>

#include "common/exception.h"

namespace zelva::common {

// A name as a message shows it: an empty name would vanish from the text.
inline std::string ShownFileName(const std::string& name) {
  return name.empty() ? "(empty name)" : name;
}

// A failure of one file. what() is the text the window shows; Detail() adds
// what a command-line user needs: which file, and the system's reason.
class FileError : public Exception {
 public:
  // `action` is what failed, as in "Cannot create file" or "Cannot write file";
  // `reason` is an errno value, or 0 when `explanation` says why instead.
  FileError(const std::string& windowText, const std::string& action, const std::string& path,
            int reason, const std::string& explanation = "")
      : Exception(windowText),
        detail_(action + " " + ShownFileName(path) + ": " +
                (reason != 0 ? std::string(std::strerror(reason)) : explanation)) {}

  const std::string& Detail() const { return detail_; }

 private:
  std::string detail_;
};

// The most telling text of a failure for a command line.
inline std::string DetailedMessage(const std::exception& failure) {
  if (const auto* file = dynamic_cast<const FileError*>(&failure)) return file->Detail();
  return failure.what();
}

// The text of a failure for the window's error box: the window's own text
// first, then what the command line adds to it (the system's reason, and
// the file when the text leaves it out): "Cannot open file a.txt: No such
// file or directory", "Stream write error. Cannot write file /x/data.txt: No
// space left on device".
inline std::string ReportedMessage(const std::exception& failure) {
  const std::string text = failure.what();
  const auto* file = dynamic_cast<const FileError*>(&failure);
  if (file == nullptr || file->Detail() == text) return text;
  if (file->Detail().rfind(text, 0) == 0) return file->Detail();
  return text + ". " + file->Detail();
}

}  // namespace zelva::common
