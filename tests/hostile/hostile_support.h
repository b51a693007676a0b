#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "files/command_file_replay.h"
#include "surface/drawing_surface.h"
#include "temp_folder_fixture.h"

namespace zelva::hostile {

// A fresh directory per test, removed afterwards. The working directory is
// restored too, for the tests that leave it.
class HostileTest : public testing::TempFolderTest {
 protected:
  HostileTest() : TempFolderTest("zelva-hostile") {}
  void SetUp() override;
  void TearDown() override;

 private:
  std::filesystem::path startDir_;
};

// Feeds a FIFO from a thread with `total` bytes of `pattern` repeated, so a
// file of any size can be read without being stored. The reader may stop
// early: the writer then stops too.
class FifoFeeder {
 public:
  FifoFeeder(const std::string& path, std::string head, std::string pattern, std::uint64_t total,
             std::string tail = "");
  FifoFeeder(const FifoFeeder&) = delete;
  FifoFeeder& operator=(const FifoFeeder&) = delete;
  ~FifoFeeder();

 private:
  std::thread writer_;
};

// The process's peak resident set so far, in kilobytes.
long PeakRssKb();

// The trace of a replay whose first command sets the pen to `width`, then
// the lines `then`.
std::vector<std::string> TraceAfterPen(std::int32_t width, const std::vector<std::string>& then);

// Replays commandFile onto `surface` with a fixed move limit; the calls, as
// trace lines.
std::vector<std::string> ReplayFile(const std::string& commandFile, std::int32_t commandCount,
                                    surface::DrawingSurface& surface, bool markLastMove = false,
                                    std::int32_t moveLimit = 1'000'000);

}  // namespace zelva::hostile
