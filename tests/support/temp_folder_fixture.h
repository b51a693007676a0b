/*
 * Ties a temporary folder to the life of a GoogleTest fixture by holding it as a member and
 * forwarding calls to it. GoogleTest builds a new fixture object for each test, so tests do not
 * see each other's files.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "temp_folder.h"

namespace zelva::testing {

// A fixture with a fresh private folder per test, removed afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  explicit TempFolderTest(const std::string& prefix = "zelva-test") : folder_(prefix) {}

  const TempFolder& Folder() const { return folder_; }
  std::string PathOf(const std::string& name) const { return folder_.PathOf(name); }
  void WriteFile(const std::string& name, const std::string& bytes) const {
    folder_.WriteFile(name, bytes);
  }
  std::string ReadFile(const std::string& name) const { return folder_.ReadFile(name); }
  std::vector<std::string> Entries() const { return folder_.Entries(); }

 private:
  // Destroyed after a derived fixture's destructor and members, which can therefore still use the
  // folder.
  TempFolder folder_;
};

}  // namespace zelva::testing
