#include "ui/platform/TImage.h"

#include <QImage>
#include <QPainter>

#include "ui/platform/TApplication.h"

namespace zelva::ui {
namespace {

// One display frame. A replay changes the surface after every forward move,
// up to millions of times a second, and a full repaint costs a good part of a
// millisecond, so while actions run the picture is repainted at most once a
// frame: the picture still grows smoothly and the replay keeps its speed.
constexpr auto kFrameInterval = std::chrono::milliseconds(16);

}  // namespace

TImage::TImage(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);  // the surface covers the control
  frameTimer_.setSingleShot(true);
  connect(&frameTimer_, &QTimer::timeout, this, &TImage::RepaintNow);
  surface_.SetChangeListener([this] { SurfaceChanged(); });
  // The picture as an action leaves it is shown as soon as the program is
  // back in its message loop.
  if (Application != nullptr) {
    connect(Application, &TApplication::ActionsFinished, this, [this] {
      if (frameTimer_.isActive()) RepaintNow();
    });
  }
}

void TImage::SurfaceChanged() {
  if (repaintDue_ || frameTimer_.isActive()) return;
  const auto sinceLastPaint = std::chrono::steady_clock::now() - lastPaint_;
  const bool actionRunning = Application != nullptr && Application->ActionDepth() > 0;
  if (!actionRunning || sinceLastPaint >= kFrameInterval) {
    RepaintNow();
    return;
  }
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(kFrameInterval - sinceLastPaint);
  frameTimer_.start(wait);
}

void TImage::RepaintNow() {
  frameTimer_.stop();
  repaintDue_ = true;
  update();
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
  repaintDue_ = false;
  lastPaint_ = std::chrono::steady_clock::now();
  // Wraps the surface's own pixels: nothing is copied, nothing written.
  const QImage picture(reinterpret_cast<const uchar*>(surface_.Pixels()), DrawingSurface::kWidth,
                       DrawingSurface::kHeight, DrawingSurface::kWidth * 4, QImage::Format_RGB32);
  QPainter painter(this);
  painter.drawImage(QPoint(0, 0), picture);
}

}  // namespace zelva::ui
