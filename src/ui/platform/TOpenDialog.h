#pragma once

#include <QObject>
#include <QString>
#include <memory>

class QFileDialog;

namespace zelva::ui {

// The dialog that chooses an existing file in an existing folder.
class TOpenDialog : public QObject {
 public:
  explicit TOpenDialog(QObject* owner) : QObject(owner) {}

  // True when the user confirmed a file; FileName then holds its full path.
  bool Execute();
  // The dialog as Execute shows it, set up but not shown.
  std::unique_ptr<QFileDialog> CreateDialog() const;

  QString FileName;
};

}  // namespace zelva::ui
