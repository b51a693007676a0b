#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QFileDialog;

namespace zelva::ui {

// The dialog that names a picture file to save: any name, the picture
// file-type filters (the first selected), no extension added, no question
// before an existing file is replaced, and a preview of the selected picture.
class TSavePictureDialog : public QObject {
 public:
  explicit TSavePictureDialog(QObject* owner) : QObject(owner) {}

  // The filter texts in their order: description, " (", patterns joined by
  // ";", ")".
  static QStringList FilterTexts();

  // True when the user confirmed a file; FileName then holds its full path.
  bool Execute();
  // The dialog as Execute shows it, set up but not shown.
  std::unique_ptr<QFileDialog> CreateDialog() const;

  QString FileName;
};

}  // namespace zelva::ui
