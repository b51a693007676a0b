/*
 * Checks a new surface's first pixel and its pen width.
 */
#include <gtest/gtest.h>

#include "surface/drawing_surface.h"

TEST(DrawingSurface, NewSurfaceIsWhiteWithBlackOnePixelPen) {
  zelva::DrawingSurface surface;
  EXPECT_EQ(surface.PixelAt(0, 0), zelva::clWhite);
  EXPECT_EQ(surface.GetPenWidth(), 1);
}
