#pragma once

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

#include "ui/platform/TApplication.h"

// Runs a Qt Test class under the program's own application object.
#define ZELVA_UI_TEST_MAIN(TestClass)                \
  int main(int argc, char** argv) {                  \
    zelva::ui::TApplication::PrepareStart();         \
    zelva::ui::TApplication application(argc, argv); \
    TestClass test;                                  \
    return QTest::qExec(&test, argc, argv);          \
  }

namespace zelva::ui::testing {

// Waits (from inside the event loop that a modal window runs) for the next
// modal window, hands it to the callback, which must close it, and reports
// through `seen` whether one came within the timeout.
inline void HandleNextModal(std::function<void(QWidget*)> handle, bool* seen = nullptr,
                            int timeoutMs = 5000) {
  auto* poll = new QTimer;
  auto started = std::make_shared<QElapsedTimer>();
  started->start();
  poll->setInterval(10);
  QObject::connect(poll, &QTimer::timeout, [poll, started, handle, seen, timeoutMs] {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr && started->elapsed() < timeoutMs) return;
    poll->stop();
    poll->deleteLater();
    if (seen != nullptr) *seen = modal != nullptr;
    if (modal != nullptr) handle(modal);
  });
  poll->start();
}

// Confirms the next file dialog with `path`: the dialog is taken to the file's
// folder and the name typed in, as a user would. A dialog that refuses the
// name is cancelled, so that a test fails instead of waiting for ever.
inline void ConfirmNextFileDialog(const QString& path, std::function<void()> beforeAccept = {}) {
  HandleNextModal([path, beforeAccept](QWidget* modal) {
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) {
      modal->close();
      return;
    }
    if (beforeAccept) beforeAccept();
    const QFileInfo file(path);
    // A name in a folder that does not exist is typed whole, as a user would.
    const bool toFolder = file.isAbsolute() && file.dir().exists();
    if (toFolder) dialog->setDirectory(file.absolutePath());
    const QString name = toFolder ? file.fileName() : path;
    // selectFile() leaves the name box alone while it has the focus, which it
    // may already have here; type into it instead.
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (nameBox != nullptr) {
      nameBox->setText(name);
    } else {
      dialog->selectFile(name);
    }
    QMetaObject::invokeMethod(dialog, "accept");  // accept() is protected
    if (dialog->isVisible()) {
      qWarning("the file dialog refused %s", qPrintable(path));
      dialog->reject();
    }
  });
}

}  // namespace zelva::ui::testing
