#pragma once

#include <memory>
#include <optional>
#include <string>

#include "files/command_file.h"
#include "files/posix_file.h"
#include "files/private_work_dir.h"

namespace zelva::files {

// The folder a window writes its command file in, with the window's hold on
// that command file, taken when the folder is chosen: taking the hold is the
// check, so that of two windows started at the same instant in one folder
// exactly one keeps it and the other moves on before either draws. A command
// file that the hold had to create and that is still empty when the hold is
// let go is removed again.
class CommandFolder {
 public:
  ~CommandFolder();
  CommandFolder(const CommandFolder&) = delete;
  CommandFolder& operator=(const CommandFolder&) = delete;

  // The folder, open; the window's working directory goes there by it.
  int Descriptor() const { return folder_.Get(); }
  const std::string& Path() const { return path_; }

  // Holds the command file in `folder`, or nothing when another program
  // holds it or it cannot be made there (a folder without write permission).
  static std::unique_ptr<CommandFolder> Hold(UniqueFd folder, std::string path);
  // Holds the command file in a fresh private folder under the temporary
  // folder, removed with it when the hold is let go; nothing when none can
  // be made.
  static std::unique_ptr<CommandFolder> HoldInPrivateFolder();

 private:
  CommandFolder() = default;

  std::unique_ptr<PrivateWorkDir> privateFolder_;  // outlives everything below
  UniqueFd folder_;
  std::string path_;
  OpenCommandFile file_;
  bool made_ = false;  // the hold created the command file
};

// Opens (making it first where missing, with mode 0700) the folder `name`
// inside the folder open as `at` as a folder of the user's own: not through
// a symbolic link, owned by this user, and closed to everyone else. Nothing
// when it is not, with `why` saying why ("it is a symbolic link").
std::optional<UniqueFd> OpenOwnFolder(int at, const std::string& name, std::string& why);

}  // namespace zelva::files
