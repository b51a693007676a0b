#pragma once

#include <QLineEdit>

namespace zelva::ui {

// A one-line text box that selects its whole text when it receives the
// focus other than by a mouse click.
class TEdit : public QLineEdit {
 public:
  TEdit(const QString& text, QWidget* parent);

 protected:
  void focusInEvent(QFocusEvent* event) override;
};

}  // namespace zelva::ui
