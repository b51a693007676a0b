/*
 * Compares two names resolved by the system, the folder's from realpath and the open file's from
 * /proc/self/fd, as text. If either cannot be had, the answer is no.
 */
#include "batch/folder_containment.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <memory>

namespace zelva::batch {

namespace {

std::string ResolvedFolder(const std::string& folder) {
  // realpath allocates the buffer itself when given null, so it has to be released with free.
  const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(folder.c_str(), nullptr),
                                                              &std::free);
  return resolved ? std::string(resolved.get()) : std::string();
}

std::string ResolvedNameOf(int fd) {
  const std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::string name(PATH_MAX, '\0');
  const ssize_t size = ::readlink(link.c_str(), name.data(), name.size());
  // readlink does not report truncation, so a completely filled buffer counts as a failure.
  if (size <= 0 || static_cast<std::size_t>(size) >= name.size()) return {};
  name.resize(static_cast<std::size_t>(size));
  return name;
}

}  // namespace

bool LiesInFolder(int fd, const std::string& folder) {
  std::string prefix = ResolvedFolder(folder);
  const std::string name = ResolvedNameOf(fd);
  if (prefix.empty() || name.empty()) return false;
  // The slash keeps "/a/input/x" from counting as inside "/a/in". The root folder already ends in
  // one.
  if (prefix.back() != '/') prefix += '/';
  return name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace zelva::batch
