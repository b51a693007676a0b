#pragma once

#include <gtest/gtest.h>

#include <string>

#include "golden_picture.h"
#include "surface/drawing_surface.h"

namespace zelva::testing {

// EXPECT_TRUE(MatchesGoldenPicture(surface, path)): the surface's pixels equal
// the golden PNG file's; on failure the message says what differs and where
// the actual and difference pictures were written (see CheckGoldenPicture).
inline ::testing::AssertionResult MatchesGoldenPicture(const surface::DrawingSurface& surface,
                                                       const std::string& goldenPath) {
  const std::string failure = CheckGoldenPicture(surface.Picture(), goldenPath);
  if (failure.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << failure;
}

}  // namespace zelva::testing
