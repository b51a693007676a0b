#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "ui/Unit1.h"

namespace zelva::ui::testing {

// A fresh window whose working directory is a scratch folder while a test
// runs, with the counters back at their start values.
class WindowFixture {
 protected:
  void OpenWindow() {
    startDir_ = QDir::currentPath();
    if (!QDir::setCurrent(folder_.path())) qFatal("cannot enter %s", qPrintable(folder_.path()));
    CommandCount = 0;
    StepPosition = 0;
    form_ = new TForm1;
    form_->DoCreate();
  }

  void CloseWindow() {
    // A window the application has taken as its main form is the
    // application's to delete.
    if (form_ != Form1) delete form_;
    form_ = nullptr;
    QDir::setCurrent(startDir_);
  }

  QString WriteScript(const QString& name, const QByteArray& text) const {
    const QString path = QDir(folder_.path()).filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      qFatal("cannot write %s", qPrintable(path));
    }
    file.write(text);
    return path;
  }

  QString ScriptPath() const { return QDir(folder_.path()).filePath(QStringLiteral("soubor.txt")); }
  surface::DrawingSurface& Surface() const { return form_->Image1->Surface(); }

  QTemporaryDir folder_;
  QString startDir_;
  TForm1* form_ = nullptr;
};

}  // namespace zelva::ui::testing
