/*
 * Checks what a drawing surface remembers between calls (pen, current point, pixel words) and whom
 * it tells about changes. Each test builds its own surface, so none depends on another. Setters
 * and MovePenTo change state silently, while a drawing call gives one notice even when it paints
 * nothing. The notification cases run as one parameterised test, and two further tests add and
 * remove listeners, one of them from inside a running notice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "surface/drawing_surface.h"
#include "surface_test_support.h"

namespace zelva {
namespace {

using testing::CountColour;
using testing::kRed;

TEST(DrawingSurfaceState, NewSurfaceIsWhiteWithSolidBlackOnePixelPen) {
  surface::DrawingSurface surface;
  EXPECT_EQ(CountColour(surface, canvas::clWhite), 490000u);
  EXPECT_EQ(surface.GetPenWidth(), 1);
  EXPECT_EQ(surface.PenStyle(), canvas::TPenStyle::psSolid);
  EXPECT_EQ(surface.PenColour(), canvas::clBlack);
  EXPECT_EQ(surface.CurrentPoint(), (surface::SurfacePoint{0, 0}));
  // A raw pixel word has its top byte set to 0xFF, which a TColor such as clWhite is not compared
  // with here; PixelAt does that conversion.
  EXPECT_EQ(surface.Pixels()[0], 0xFFFFFFFFu);
}

TEST(DrawingSurfaceState, PixelWordsAreRgb32AndPixelAtGivesTColor) {
  surface::DrawingSurface surface;
  surface.SetPenColour(0x00332211);  // red 0x11, green 0x22, blue 0x33
  // A line leaves out its end point, so going from (3, 2) to (4, 2) sets the single pixel (3, 2).
  surface.MovePenTo(3, 2);
  surface.DrawLineTo(4, 2);
  // Words are stored row by row, so the pixel is at 2 * 700 + 3 = 1403. Red is the lowest byte of
  // a TColor but the third byte of the word, which turns 0x00332211 into 0xFF112233.
  EXPECT_EQ(surface.Pixels()[2 * 700 + 3], 0xFF112233u);
  EXPECT_EQ(surface.PixelAt(3, 2), 0x00332211u);
}

TEST(DrawingSurfaceState, PenAttributesAreIndependentAndNegativeWidthIsIgnored) {
  surface::DrawingSurface surface;
  surface.SetPenWidth(7);
  surface.SetPenColour(kRed);
  surface.SetPenStyle(canvas::TPenStyle::psClear);
  // A negative width leaves the earlier 7 in force, whereas 0 below is accepted and read back as
  // 0, not raised to 1.
  surface.SetPenWidth(-1);
  EXPECT_EQ(surface.GetPenWidth(), 7);
  EXPECT_EQ(surface.PenColour(), kRed);
  EXPECT_EQ(surface.PenStyle(), canvas::TPenStyle::psClear);
  surface.SetPenWidth(0);
  EXPECT_EQ(surface.GetPenWidth(), 0);
  EXPECT_EQ(surface.PenColour(), kRed);
}

TEST(DrawingSurfaceState, ClearSurfaceWhitensEverythingAndResetsThePenOnly) {
  surface::DrawingSurface surface;
  surface.SetPenWidth(2147483647);
  surface.SetPenColour(kRed);
  surface.SetPenStyle(canvas::TPenStyle::psSolid);
  surface.MovePenTo(100, 100);
  surface.DrawLineTo(-5, 900);
  // Makes sure that the surface is red all over first; otherwise the white count after clearing
  // would prove nothing.
  ASSERT_EQ(CountColour(surface, kRed), 490000u);

  surface.ClearSurface();

  EXPECT_EQ(CountColour(surface, canvas::clWhite), 490000u);
  // Clearing sets the width to 0, not to the 1 that a new surface starts with.
  EXPECT_EQ(surface.GetPenWidth(), 0);
  EXPECT_EQ(surface.PenStyle(), canvas::TPenStyle::psSolid);
  EXPECT_EQ(surface.PenColour(), canvas::clBlack);
  // The current point survives the clearing, even though it lies off the surface.
  EXPECT_EQ(surface.CurrentPoint(), (surface::SurfacePoint{-5, 900}));
}

TEST(DrawingSurfaceState, ClearPenMovesTheCurrentPointAndDrawsNothing) {
  surface::DrawingSurface surface;
  surface.SetPenStyle(canvas::TPenStyle::psClear);
  surface.DrawLineTo(100, 100);
  EXPECT_EQ(CountColour(surface, canvas::clWhite), 490000u);
  EXPECT_EQ(surface.CurrentPoint(), (surface::SurfacePoint{100, 100}));

  surface.SetPenStyle(canvas::TPenStyle::psSolid);
  // Starts where the clear pen's line ended, which shows that the point really moved: rows 100 to
  // 109 turn black and the end point, row 110, stays white.
  surface.DrawLineTo(100, 110);
  EXPECT_EQ(surface.PixelAt(100, 100), canvas::clBlack);
  EXPECT_EQ(surface.PixelAt(100, 109), canvas::clBlack);
  EXPECT_EQ(surface.PixelAt(100, 110), canvas::clWhite);
}

// One row of the notification table: the action runs on a new surface, and notices is the total
// expected from all its calls. The name becomes part of the test's name, so it must be unique and
// made of letters, digits or underscores.
struct NotificationCase {
  const char* name;
  std::function<void(surface::DrawingSurface&)> action;
  int notices;
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the struct's raw
// bytes.
void PrintTo(const NotificationCase& notification, std::ostream* out) {
  *out << notification.name;
}

class SurfaceNotifications : public ::testing::TestWithParam<NotificationCase> {};

TEST_P(SurfaceNotifications, DrawingOperationsNotifyOnceSettersNever) {
  surface::DrawingSurface surface;
  int notices = 0;
  // Added before the action runs, so that no notice is missed.
  surface.AddChangeListener([&notices] { ++notices; });
  GetParam().action(surface);
  EXPECT_EQ(notices, GetParam().notices);
}

INSTANTIATE_TEST_SUITE_P(
    EachOperation, SurfaceNotifications,
    ::testing::Values(
        NotificationCase{"Setters",
                         [](surface::DrawingSurface& s) {
                           s.SetPenStyle(canvas::TPenStyle::psClear);
                           s.SetPenWidth(5);
                           // The ignored negative width is included, so a rejected setting must be
                           // silent too.
                           s.SetPenWidth(-5);
                           s.SetPenColour(kRed);
                         },
                         0},
        NotificationCase{"MovePenTo", [](surface::DrawingSurface& s) { s.MovePenTo(5, 5); }, 0},
        NotificationCase{"LineToItself", [](surface::DrawingSurface& s) { s.DrawLineTo(0, 0); }, 1},
        NotificationCase{"LineOffTheSurface",
                         [](surface::DrawingSurface& s) {
                           // The move adds nothing to the count; the one notice comes from the
                           // line, though both its ends are off the surface.
                           s.MovePenTo(-100, -100);
                           s.DrawLineTo(-50, -10);
                         },
                         1},
        NotificationCase{"ClearPenLine",
                         [](surface::DrawingSurface& s) {
                           s.SetPenStyle(canvas::TPenStyle::psClear);
                           s.DrawLineTo(100, 100);
                         },
                         1},
        NotificationCase{"Rectangle",
                         [](surface::DrawingSurface& s) { s.DrawRectangle(1, 1, 9, 9); }, 1},
        NotificationCase{"EmptyBoxes",
                         [](surface::DrawingSurface& s) {
                           // The first box has its right side left of its left side and the second
                           // has no height. Nothing is painted, yet each call counts, hence 2.
                           s.DrawRectangle(9, 1, 1, 9);
                           s.DrawEllipse(1, 9, 9, 9);
                         },
                         2},
        NotificationCase{"Ellipse", [](surface::DrawingSurface& s) { s.DrawEllipse(1, 1, 9, 9); },
                         1},
        NotificationCase{"ClearSurface", [](surface::DrawingSurface& s) { s.ClearSurface(); }, 1}),
    [](const ::testing::TestParamInfo<NotificationCase>& param) { return param.param.name; });

TEST(DrawingSurfaceListeners, EachListenerHearsEveryChangeUntilRemoved) {
  surface::DrawingSurface surface;
  int first = 0;
  int second = 0;
  const surface::ChangeListeners::Id firstId = surface.AddChangeListener([&first] { ++first; });
  surface.AddChangeListener([&second] { ++second; });
  surface.DrawLineTo(5, 5);
  // The first listener has heard one change by now and must stay at 1, while the second goes on to
  // 2. Removing an id that is no longer or never was in the list has no effect.
  surface.RemoveChangeListener(firstId);
  surface.RemoveChangeListener(firstId);  // gone already
  surface.RemoveChangeListener(0);        // never given
  surface.DrawLineTo(9, 9);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 2);
}

TEST(DrawingSurfaceListeners, ListenersChangeTheListWhileNoticesRun) {
  // The first listener removes itself and the second, adds a third and draws
  // (a notice inside a notice): the removed ones hear nothing more, the
  // running one is not destroyed under itself, and the added one hears the
  // changes after the notice.
  surface::DrawingSurface surface;
  std::vector<std::string> heard;
  // Both ids are declared ahead because the first listener captures them by reference and reads
  // them only when it runs, after both have been assigned.
  surface::ChangeListeners::Id firstId = 0;
  surface::ChangeListeners::Id secondId = 0;
  firstId = surface.AddChangeListener([&] {
    heard.push_back("first");
    surface.RemoveChangeListener(firstId);
    surface.RemoveChangeListener(secondId);
    surface.AddChangeListener([&heard] { heard.push_back("third"); });
    // Draws while the outer notice is still running. The first two listeners are already removed
    // and the third does not hear this change either, or "third" would stand before "first again".
    surface.DrawLineTo(1, 1);
    // Still uses the captured reference after the listener has removed itself, so the callable
    // must stay alive until it returns.
    heard.push_back("first again");
  });
  secondId = surface.AddChangeListener([&heard] { heard.push_back("second"); });
  surface.DrawLineTo(5, 5);
  surface.DrawLineTo(6, 6);
  // The line to (5, 5) gives the first two entries, and the line to (6, 6) reaches only the third
  // listener, once.
  EXPECT_EQ(heard, (std::vector<std::string>{"first", "first again", "third"}));
}

TEST(DrawingSurfaceState, LineOffTheSurfaceChangesNothingButMovesTheCurrentPoint) {
  surface::DrawingSurface surface;
  surface.SetPenWidth(0);
  // Both ends lie above and to the left of the surface, so the line never crosses it, but the
  // point must still end at (-50, -10), unclipped.
  surface.MovePenTo(-100, -100);
  surface.DrawLineTo(-50, -10);
  EXPECT_EQ(CountColour(surface, canvas::clWhite), 490000u);
  EXPECT_EQ(surface.CurrentPoint(), (surface::SurfacePoint{-50, -10}));
}

}  // namespace
}  // namespace zelva
