/*
 * Puts a label of fixed size into the dialog's grid and redraws it when the dialog reports another
 * current path.
 */
#include "ui/platform/picture_preview.h"

#include <QFileDialog>
#include <QGridLayout>
#include <QImageReader>
#include <QLabel>
#include <QPixmap>

namespace zelva::ui {
namespace {

constexpr int kPreviewSide = 160;

void ShowPreview(QLabel& preview, const QString& path) {
  QImageReader reader(path);
  const QImage picture = reader.read();
  // A folder or a file that cannot be decoded gives a null image; clearing the label keeps the
  // previous picture from standing beside the wrong name.
  if (picture.isNull()) {
    preview.clear();
    return;
  }
  // The picture is fitted into the square with its proportions kept: 320x80 becomes 160x40, and a
  // smaller picture is enlarged.
  preview.setPixmap(QPixmap::fromImage(
      picture.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

}  // namespace

void AddPicturePreview(QFileDialog& dialog) {
  auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
  if (grid == nullptr) return;  // a dialog without Qt's own layout has no room for it
  auto* preview = new QLabel(&dialog);
  preview->setObjectName(QStringLiteral("picturePreview"));
  preview->setFixedSize(kPreviewSide, kPreviewSide);
  preview->setAlignment(Qt::AlignCenter);
  preview->setFrameShape(QFrame::StyledPanel);
  // Columns count from 0, so columnCount() is the first free one, to the right of the dialog's own
  // widgets.
  grid->addWidget(preview, 1, grid->columnCount(), Qt::AlignTop);
  QObject::connect(&dialog, &QFileDialog::currentChanged, preview,
                   [preview](const QString& path) { ShowPreview(*preview, path); });
}

}  // namespace zelva::ui
