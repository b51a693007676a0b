#include "ui/platform/TImage.h"

#include <QImage>
#include <QPainter>

#include "ui/platform/TApplication.h"

namespace zelva::ui {

TImage::TImage(QWidget* parent)
    : QWidget(parent),
      pacing_(Application != nullptr ? &Application->Pacing() : nullptr, [this] { update(); }) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the surface covers the control
  surface_.AddChangeListener([this] { pacing_.Changed(); });
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
  pacing_.Painted();
  // Wraps the surface's own pixels: nothing is copied, nothing written.
  const QImage picture(reinterpret_cast<const uchar*>(surface_.Pixels()),
                       surface::DrawingSurface::kWidth, surface::DrawingSurface::kHeight,
                       surface::DrawingSurface::kWidth * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture);
}

}  // namespace zelva::ui
