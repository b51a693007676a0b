#pragma once

#include <QRect>

namespace zelva::ui {

// Where a window with the stored outer bounds goes on a screen whose free
// area (without panels) is `available`: unchanged when it fits; otherwise
// moved onto the area, and shrunk to it in the direction where it is larger.
QRect FitWindowToArea(const QRect& stored, const QRect& available);

// The free area of the screen that holds the bounds' top-left corner, or of
// the primary screen when none does; empty when there is no screen.
QRect AvailableAreaFor(const QRect& bounds);

}  // namespace zelva::ui
