/*
 * Blocks until the dialog closes; an accepted dialog with no selected file counts as a cancel.
 */
#include "ui/platform/file_dialog_run.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace zelva::ui {

bool RunFileDialog(QFileDialog& dialog, QString& fileName) {
  dialog.setWindowModality(Qt::ApplicationModal);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return false;
  // Made absolute before the working directory changes, as a relative path would then resolve
  // against the new folder.
  fileName = QFileInfo(dialog.selectedFiles().constFirst()).absoluteFilePath();
  QDir::setCurrent(QFileInfo(fileName).absolutePath());
  return true;
}

}  // namespace zelva::ui
