#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scripts/replay_engine.h"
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

// Draws on a real surface and records the calls that shape the picture, as
// "line-to x y width w", "width w", "ellipse x1 y1 x2 y2", "colour c".
class RecordingCanvas final : public TurtleCanvas {
 public:
  explicit RecordingCanvas(DrawingSurface& surface) : surface_(surface) {}
  void SetPenStyle(TPenStyle style) override { surface_.SetPenStyle(style); }
  void SetPenWidth(std::int32_t width) override;
  std::int32_t GetPenWidth() const override { return surface_.GetPenWidth(); }
  void SetPenColour(TColor colour) override;
  void MovePenTo(std::int32_t x, std::int32_t y) override { surface_.MovePenTo(x, y); }
  void DrawLineTo(std::int32_t x, std::int32_t y) override;
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

  std::vector<std::string> calls;

 private:
  DrawingSurface& surface_;
};

// Replays commandFile with a fixed move limit; the recorded calls.
std::vector<std::string> ReplayFile(const std::string& commandFile, std::int32_t commandCount,
                                    DrawingSurface& surface, bool markLastMove = false,
                                    std::int32_t moveLimit = 1'000'000);

}  // namespace zelva::hostile
