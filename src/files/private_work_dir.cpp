#include "files/private_work_dir.h"

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "common/file_error.h"

namespace zelva::files {

namespace {

// Every file a private folder may hold, for the removal on a signal.
constexpr const char* kFiles[] = {"data.txt", "script", nullptr};

}  // namespace

PrivateWorkDir::PrivateWorkDir(const char* prefix) {
  const std::string name = std::string(prefix) + "-XXXXXX";
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / name).string();
  if (ec) pattern = "/tmp/" + name;
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // No signal may end the process from this thread between the folder's
  // making and its registration, and a signal handled on another thread
  // waits for the registration: the place is taken before the folder is made.
  const HeldRemovalSignals held;
  removal_ = std::make_unique<SignalRemoval>();
  if (mkdtemp(buffer.data()) == nullptr) {
    throw common::FileError("Cannot create a temporary folder for the command file",
                            "Cannot create folder", pattern, errno);
  }
  path_ = buffer.data();
  removal_->RegisterFolder(path_, kFiles);
}

PrivateWorkDir::~PrivateWorkDir() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace zelva::files
