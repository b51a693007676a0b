/*
 * Creates a uniquely named temporary folder and ties its removal to the object's lifetime and to
 * signals.
 */
#include "render/private_work_dir.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/file_error.h"
#include "render/signal_cleanup.h"

namespace zelva::render {

PrivateWorkDir::PrivateWorkDir() {
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "zelva-render-XXXXXX").string();
  if (ec) pattern = "/tmp/zelva-render-XXXXXX";
  // mkdtemp writes the final name over the X's, so it needs a writable, null-terminated copy.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) {
    throw FileError("Cannot create a temporary folder for the command file", "Cannot create folder",
                    pattern, errno);
  }
  path_ = buffer.data();
  // CommandFile() builds on `path_`, which must be set first.
  RemoveOnSignal(path_, CommandFile());
}

PrivateWorkDir::~PrivateWorkDir() {
  std::error_code ignored;
  // The error_code overload reports failure without throwing from the destructor.
  std::filesystem::remove_all(path_, ignored);
  ForgetRemovalOnSignal();
}

}  // namespace zelva::render
