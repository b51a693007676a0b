#include <gtest/gtest.h>

#include "golden_picture_assert.h"
#include "surface/drawing_surface.h"

namespace zelva {
namespace {

// A fixed drawing that uses every pixel rule: thin lines in several
// directions and off the surface, wide lines of odd and even width, a dot,
// wide and thin rectangles and ellipses, and the turtle marker. Its pixels
// are pinned by a golden picture, so any change to a rule shows here.
void DrawFixedScene(surface::DrawingSurface& surface) {
  surface.ClearSurface();
  surface.MovePenTo(350, 350);
  surface.DrawLineTo(350, 250);
  surface.DrawLineTo(437, 300);
  surface.DrawLineTo(-20, 710);
  surface.SetPenColour(0x000080FF);
  surface.SetPenWidth(4);
  surface.DrawLineTo(600, 123);
  surface.SetPenWidth(7);
  surface.DrawLineTo(600, 123);
  surface.DrawLineTo(20, 40);
  surface.SetPenWidth(2);
  surface.DrawRectangle(50, 500, 200, 650);
  surface.SetPenWidth(1);
  surface.DrawEllipse(60, 510, 190, 600);
  surface.SetPenWidth(3);
  surface.SetPenColour(canvas::clBlack);
  surface.DrawEllipse(330, 330, 370, 370);
  surface.MovePenTo(350, 350);
  surface.DrawLineTo(364, 336);
  surface.SetPenWidth(0);
  surface.MovePenTo(-2000000000, 5);
  surface.DrawLineTo(2000000000, 690);
}

TEST(GoldenPicture, FixedSceneKeepsItsPixels) {
  surface::DrawingSurface surface;
  DrawFixedScene(surface);
  EXPECT_TRUE(testing::MatchesGoldenPicture(surface, ZELVA_GOLDEN_PICTURES "/fixed_scene.png"));
}

}  // namespace
}  // namespace zelva
