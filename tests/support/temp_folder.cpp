/*
 * Makes a uniquely named folder, reads and writes files in it by relative name, and removes it on
 * destruction. The constructor either stores the path of a folder it made or throws, so the
 * destructor has a folder to remove. Cleanup restores the owner's rights through the whole tree
 * before removing it, and ignores errors because a destructor should not throw.
 */
#include "temp_folder.h"

#include <stdlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace zelva::testing {

namespace fs = std::filesystem;

TempFolder::TempFolder(const std::string& prefix, const fs::path& parent) {
  const fs::path folder = parent.empty() ? fs::temp_directory_path() : parent;
  std::string pattern = (folder / (prefix + "-XXXXXX")).string();
  // mkdtemp replaces the six X characters in place, so it needs a writable buffer, which
  // afterwards holds the real name.
  if (::mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a folder " + pattern + ": " + std::strerror(errno));
  }
  path_ = pattern;
}

namespace {

// A test may have taken the owner's rights to a folder away, which would
// keep its contents from being removed.
void GrantOwnerRights(const fs::path& folder) {
  std::error_code ignored;
  // The rights come back before the listing, which could not open the folder without them.
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, ignored);
  for (fs::directory_iterator entry(folder, ignored), end; entry != end; entry.increment(ignored)) {
    // symlink_status does not follow links, so a link to a folder elsewhere is not entered and
    // that folder keeps its rights.
    if (entry->symlink_status(ignored).type() == fs::file_type::directory) {
      GrantOwnerRights(entry->path());
    }
  }
}

}  // namespace

TempFolder::~TempFolder() {
  GrantOwnerRights(path_);
  std::error_code ignored;
  fs::remove_all(path_, ignored);
}

void TempFolder::WriteFile(const std::string& name, const std::string& bytes) const {
  std::ofstream out(path_ / name, std::ios::binary | std::ios::trunc);
  out << bytes;
  // Closing first writes out what is buffered, so the check also sees late errors.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + PathOf(name));
}

std::string TempFolder::ReadFile(const std::string& name) const {
  std::ifstream in(path_ / name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> TempFolder::Entries() const {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(path_)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace zelva::testing
