#pragma once

#include <QWidget>

#include "surface/drawing_surface.h"
#include "ui/platform/repaint_pacing.h"

namespace zelva::ui {

// The picture control: owns the program's drawing surface and shows it
// unscaled at its top-left corner, repainted as the application's pacing
// allows.
class TImage : public QWidget {
 public:
  explicit TImage(QWidget* parent);

  surface::DrawingSurface& Surface() { return surface_; }
  const surface::DrawingSurface& Surface() const { return surface_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  surface::DrawingSurface surface_;
  RepaintPacing::Picture pacing_;
};

}  // namespace zelva::ui
