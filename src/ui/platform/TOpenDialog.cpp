/*
 * Builds a fresh file dialog for each run, starting from the name chosen last, and hands it to the
 * shared runner, which writes a confirmed path back into the same field for the next run.
 */
#include "ui/platform/TOpenDialog.h"

#include <QFileDialog>

#include "ui/platform/file_dialog_run.h"

namespace zelva::ui {

std::unique_ptr<QFileDialog> TOpenDialog::CreateDialog() const {
  auto dialog = std::make_unique<QFileDialog>(qobject_cast<QWidget*>(parent()));
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setSizeGripEnabled(true);
  // The name box shows the file chosen last.
  if (!FileName.isEmpty()) dialog->selectFile(FileName);
  return dialog;
}

bool TOpenDialog::Execute() {
  return RunFileDialog(*CreateDialog(), FileName);
}

}  // namespace zelva::ui
