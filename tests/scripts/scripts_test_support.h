#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/command_file_replay.h"
#include "temp_folder_fixture.h"

namespace zelva::testing {

// A fresh directory per test, removed afterwards.
class TempDirTest : public TempFolderTest {
 protected:
  TempDirTest() : TempFolderTest("zelva-scripts") {}
};

// The calls every replay starts with, as trace lines.
inline const std::vector<std::string> kReplayStart = {"pen-style clear", "move-to 350 350"};

}  // namespace zelva::testing
