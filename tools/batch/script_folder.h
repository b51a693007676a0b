#pragma once

#include <string>
#include <vector>

#include "files/posix_file.h"

namespace zelva::batch {

// One file of the input folder whose name matches the pattern.
struct ScriptEntry {
  std::string name;  // the file's name inside the folder
  std::string path;  // the folder and the name
};

// A file of the input folder that the batch does not take, and why.
struct NotTaken {
  enum class Why { kFolder, kHidden, kPattern };
  std::string name;
  Why why;
};

// The entries of `folder` whose names match the shell pattern `glob`
// (a leading dot is matched only by a dot; letters in either case when
// `ignoreCase`), sorted by name; folders are left out. The others, but "."
// and "..", go to `notTaken` when given, sorted by name. Throws
// zelva::Exception naming the folder and the cause.
std::vector<ScriptEntry> ListScripts(const std::string& folder, const std::string& glob,
                                     bool ignoreCase = false,
                                     std::vector<NotTaken>* notTaken = nullptr);

// An open script that is known to be a regular file.
struct OpenedScript {
  files::UniqueFd fd;
  std::string problem;  // empty when fd is open
  bool regular = true;  // false: a FIFO, a device or a socket, skipped
};

// Opens the script without ever waiting on it: a FIFO or a device is refused
// by what the open descriptor is, not by a name looked at earlier, so the
// file cannot be swapped for one in between.
OpenedScript OpenScript(const std::string& path);

// A name by which the open descriptor can be opened again, for readers that
// take a name.
std::string PathOfOpenFile(int fd);

}  // namespace zelva::batch
