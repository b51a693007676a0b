#pragma once

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>

#include "platform/TApplication.h"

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

}  // namespace zelva::ui::testing
