#include "ui/platform/window_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

namespace zelva::ui {
namespace {

// The start of a span of `length` placed at `start` and pushed inside the
// span [areaStart, areaStart + areaLength), which is at least as long.
int PlaceInside(int start, int length, int areaStart, int areaLength) {
  return std::clamp(start, areaStart, areaStart + areaLength - length);
}

}  // namespace

QRect FitWindowToArea(const QRect& stored, const QRect& available) {
  if (available.isEmpty() || available.contains(stored)) return stored;
  const int width = std::min(stored.width(), available.width());
  const int height = std::min(stored.height(), available.height());
  return {PlaceInside(stored.x(), width, available.x(), available.width()),
          PlaceInside(stored.y(), height, available.y(), available.height()), width, height};
}

QRect AvailableAreaFor(const QRect& bounds) {
  QScreen* screen = QGuiApplication::screenAt(bounds.topLeft());
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace zelva::ui
