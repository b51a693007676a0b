#pragma once

// Runs a window action at a chosen point of a running replay, and answers the
// error reports that come up meanwhile.
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "ui/Unit1.h"

namespace zelva::ui::testing {

// Closes every error report as soon as it shows, keeping its text, so that a
// report nobody expected fails the test instead of waiting for a click.
class ReportWatch {
 public:
  ReportWatch() {
    poll_.setInterval(5);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (box == nullptr) return;
      texts_ << box->text();
      box->button(QMessageBox::Ok)->click();
    });
    poll_.start();
  }
  const QStringList& Texts() const { return texts_; }

 private:
  QTimer poll_;
  QStringList texts_;
};

// Runs `nested` inside the window's message processing that follows the
// `change`-th change of the form's picture (a line, including a line drawn
// with the pen lifted, a shape or a clear), counted from this call. The
// replay yields right after each line it draws; waiting past the pacing's
// input interval makes that yield a full pass, so the nested action runs
// after exactly that move. The picture's own listener goes on beside this
// one, so the window repaints as it does for a user.
inline void NestAfterChange(TForm1& form, int change, std::function<void()> nested) {
  auto changes = std::make_shared<int>(0);
  auto listener = std::make_shared<surface::ChangeListeners::Id>(0);
  surface::DrawingSurface& surface = form.Image1->Surface();
  *listener = surface.AddChangeListener(
      [changes, change, listener, &surface, image = form.Image1, run = std::move(nested)] {
        if (++*changes != change) return;
        QTimer::singleShot(0, image, run);
        surface.RemoveChangeListener(*listener);
        std::this_thread::sleep_for(RepaintPacing::kInputInterval * 2);
      });
}

}  // namespace zelva::ui::testing
