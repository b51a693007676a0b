#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "scripts/replay_engine.h"
#include "temp_folder_fixture.h"

namespace zelva::testing {

// A fresh directory per test, removed afterwards.
class TempDirTest : public TempFolderTest {
 protected:
  TempDirTest() : TempFolderTest("zelva-scripts") {}
};

// Records every canvas call as one readable line, e.g. "line-to 357 343", and
// keeps the pen width the way the surface does (a negative width is ignored).
class RecordingCanvas final : public TurtleCanvas {
 public:
  void SetPenStyle(TPenStyle style) override;
  void SetPenWidth(std::int32_t width) override;
  std::int32_t GetPenWidth() const override { return width_; }
  void SetPenColour(TColor colour) override;
  void MovePenTo(std::int32_t x, std::int32_t y) override;
  void DrawLineTo(std::int32_t x, std::int32_t y) override;
  void DrawEllipse(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override;

  std::vector<std::string> calls;

 private:
  std::int32_t width_ = 1;
};

// The calls every replay starts with.
inline const std::vector<std::string> kReplayStart = {"pen-style clear", "move-to 350 350"};

}  // namespace zelva::testing
