#include "files/temporary_file.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <utility>

namespace zelva::files {

namespace {

constexpr int kNameAttempts = 100;

bool unnamedFilesAllowed = true;

// ".zelva-save-" and six random letters or digits.
std::string FreshName() {
  static constexpr char kLetters[] =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char random[6] = {};
  if (::getrandom(random, sizeof random, 0) != sizeof random) {
    // Without the kernel's randomness the clock and the process still make
    // names that rarely collide; a collision only costs another attempt.
    const auto seed = static_cast<std::uint64_t>(::getpid()) * 2654435761u +
                      static_cast<std::uint64_t>(::time(nullptr));
    for (std::size_t i = 0; i < sizeof random; ++i) {
      random[i] = static_cast<unsigned char>(seed >> (8 * i));
    }
  }
  std::string name = ".zelva-save-";
  for (const unsigned char byte : random) name += kLetters[byte % (sizeof kLetters - 1)];
  return name;
}

std::string DescriptorPath(int fd) {
  return "/proc/self/fd/" + std::to_string(fd);
}

}  // namespace

TemporaryFile::TemporaryFile(int folder) : folder_(folder) {
  if (unnamedFilesAllowed) fd_ = ::openat(folder_, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
  if (fd_ >= 0) return;
  // File systems without unnamed files fall back to a hidden name.
  if (!TakeFreshName(true)) error_ = errno;
}

TemporaryFile::~TemporaryFile() {
  if (fd_ >= 0) ::close(fd_);
  if (Named() && !placed_) ::unlinkat(folder_, name_.c_str(), 0);
}

bool TemporaryFile::PlaceAs(const std::string& name) {
  if (!Named()) {
    // An unnamed file goes straight to a name that is still free; else it
    // first gets a hidden name, which the rename below puts over the old file.
    if (LinkUnder(name)) return placed_ = true;
    if (errno != EEXIST || !TakeFreshName(false)) {
      error_ = errno;
      return false;
    }
  }
  if (::renameat(folder_, name_.c_str(), folder_, name.c_str()) != 0) {
    error_ = errno;
    return false;
  }
  removal_.reset();  // the hidden name is gone
  return placed_ = true;
}

bool TemporaryFile::LinkUnder(const std::string& name) {
  if (::linkat(AT_FDCWD, DescriptorPath(fd_).c_str(), folder_, name.c_str(), AT_SYMLINK_FOLLOW) ==
      0) {
    return true;
  }
  // Without /proc, only a privileged process may link a descriptor itself.
  if (errno != ENOENT) return false;
  return ::linkat(fd_, "", folder_, name.c_str(), AT_EMPTY_PATH) == 0;
}

// Gives the file a hidden name: made as a new file (`create`), or linked to
// the open unnamed one. The name is registered for removal by a signal as it
// is made: no signal may end the process from this thread in between.
bool TemporaryFile::TakeFreshName(bool create) {
  const HeldRemovalSignals held;
  removal_ = std::make_unique<SignalRemoval>();
  for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
    std::string name = FreshName();
    if (create) {
      fd_ = ::openat(folder_, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    }
    if (create ? fd_ >= 0 : LinkUnder(name)) {
      name_ = std::move(name);
      removal_->RegisterFile(folder_, name_);
      return true;
    }
    if (errno != EEXIST) break;
  }
  const int error = errno;
  removal_.reset();
  errno = error;
  return false;
}

bool TemporaryFile::SetUnnamedFilesForTesting(bool allowed) {
  return std::exchange(unnamedFilesAllowed, allowed);
}

}  // namespace zelva::files
