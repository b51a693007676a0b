/*
 * Follows a temporary folder from creation to removal, including contents whose rights were taken
 * away, and checks that failures to create a folder or write a file throw.
 */
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zelva::testing {
namespace {

namespace fs = std::filesystem;

TEST(TempFolder, IsPrivateAndGoesWithEverythingInIt) {
  // The optional lets the test destroy the folder with reset() and then look for what is left.
  std::optional<TempFolder> folder(std::in_place, "zelva-temp");
  const fs::path path = folder->Path();
  EXPECT_EQ(fs::status(path).permissions(), fs::perms::owner_all);
  EXPECT_EQ(path.filename().string().rfind("zelva-temp-", 0), 0u);
  folder->WriteFile("b.txt", "bee");
  fs::create_directories(path / "a" / "locked");
  folder->WriteFile("a/locked/file", "x");
  // A test that took the rights to a subfolder away still leaves nothing behind.
  fs::permissions(path / "a", fs::perms::owner_read | fs::perms::owner_exec);
  // The outer folder is still searchable, so this path can be reached; it lacks write permission,
  // though, so "locked" could not be removed from it without restoring rights.
  fs::permissions(path / "a" / "locked", fs::perms::none);
  // Only the top level is listed, so "locked" does not appear.
  EXPECT_EQ(folder->Entries(), (std::vector<std::string>{"a", "b.txt"}));
  EXPECT_EQ(folder->ReadFile("b.txt"), "bee");
  folder.reset();
  EXPECT_FALSE(fs::exists(path));
}

TEST(TempFolder, FailuresThrow) {
  EXPECT_THROW(TempFolder("zelva", "/nonexistent-folder"), std::runtime_error);
  const TempFolder folder;
  // WriteFile does not make subfolders, so opening the file fails.
  EXPECT_THROW(folder.WriteFile("missing/file", "x"), std::runtime_error);
}

}  // namespace
}  // namespace zelva::testing
