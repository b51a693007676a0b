#pragma once

#include <optional>
#include <string>

#include "common/file_error.h"
#include "files/command_file_lock.h"
#include "files/posix_file.h"

namespace zelva::files {

// The command file as this process has it open, with the process's hold on it.
struct OpenCommandFile {
  UniqueFd fd;
  CommandFileLock lock;
  std::optional<common::FileError> failure;  // why fd is not open
};

// Opens (or creates) the command file for a new normalisation without
// emptying it yet, so that a refusal leaves it as it was. A symbolic link
// is refused, never written through. Throws zelva::FileError.
OpenCommandFile OpenCommandFileForWriting(const std::string& path);

// Takes the process's hold on a command file opened for writing; throws
// zelva::FileError when another program holds it.
void HoldForWriting(OpenCommandFile& file, const std::string& path);

// Opens the command file for a replay; on failure fd is not open and
// failure says why.
OpenCommandFile OpenCommandFileForReading(const std::string& path);

// The name of the command file as a message gives it: a relative name is
// written out with the working directory, which moves with every dialog.
std::string CommandFileShownName(const std::string& path);

}  // namespace zelva::files
