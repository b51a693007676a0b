#pragma once

#include <QTimer>
#include <QWidget>
#include <chrono>

#include "surface/drawing_surface.h"

namespace zelva::ui {

// The picture control: owns the program's drawing surface and shows it
// unscaled at its top-left corner.
class TImage : public QWidget {
 public:
  explicit TImage(QWidget* parent);

  DrawingSurface& Surface() { return surface_; }
  const DrawingSurface& Surface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void SurfaceChanged();
  void RepaintNow();

  DrawingSurface surface_;
  QTimer frameTimer_;
  bool repaintDue_ = false;
  std::chrono::steady_clock::time_point lastPaint_{};
};

}  // namespace zelva::ui
