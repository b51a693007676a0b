#pragma once

#include <QRect>
#include <QWidget>
#include <functional>
#include <span>
#include <string_view>

#include "common/exception.h"
#include "ui/platform/control_record.h"
#include "ui/platform/standard_controls.h"

class QScrollArea;

namespace zelva::ui {

using TObject = QObject;

// A top-level window whose controls stand at fixed client coordinates inside
// a scrolling client area, so that scroll bars appear when the window is made
// smaller than its controls.
class TForm : public QWidget {
 public:
  TForm();

  // The create event: runs once the form is built, before it is first shown.
  std::function<void()> OnCreate;
  void DoCreate();

  // Shows the window at its stored outer place and size, moved and if need
  // be shrunk onto the screen's free area when it does not fit there.
  void ShowStored();

  QWidget* ClientArea() const { return client_; }

  template <class Component>
  Component* FindComponent(std::string_view name) const {
    auto* found =
        findChild<Component*>(QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size())));
    if (found == nullptr) throw common::Exception("Component " + std::string(name) + " not found");
    return found;
  }

 protected:
  void SetStoredBounds(const QRect& outer) { storedBounds_ = shownBounds_ = outer; }
  void CreateControls(std::span<const ControlRecord> layout);
  // Binds a button's click to a handler, run as an action of the application.
  void BindClick(std::string_view buttonName, std::function<void()> handler);

  void closeEvent(QCloseEvent* event) override;
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void SetTabOrder(std::span<const ControlRecord> layout);
  void SizeClientToControls(std::span<const ControlRecord> layout);
  void FitFrameToStoredSize();

  QScrollArea* scrollArea_;
  QWidget* client_;
  QRect storedBounds_;
  QRect shownBounds_;
  bool shownBefore_ = false;
  bool activatedBefore_ = false;
};

}  // namespace zelva::ui
