#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scripts/replay_engine.h"

namespace zelva::testing {

// A fresh directory per test, removed afterwards.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::string PathOf(const std::string& name) const { return (dir_ / name).string(); }
  void WriteFile(const std::string& name, const std::string& bytes) const;
  std::string ReadFile(const std::string& name) const;

 private:
  std::filesystem::path dir_;
};

// The calls every replay starts with, as trace lines.
inline const std::vector<std::string> kReplayStart = {"pen-style clear", "move-to 350 350"};

}  // namespace zelva::testing
