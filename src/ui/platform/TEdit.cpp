#include "ui/platform/TEdit.h"

#include <QFocusEvent>

namespace zelva::ui {

TEdit::TEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {}

void TEdit::SetFileName(const QString& shown, const std::string& bytes) {
  setText(shown);
  shownName_ = shown;
  nameBytes_ = bytes;
}

std::string TEdit::FileName() const {
  return !nameBytes_.empty() && text() == shownName_ ? nameBytes_ : text().toStdString();
}

void TEdit::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  // A click places the caret where the user pointed; a closing popup menu
  // returns to the edit the user was in the middle of.
  if (event->reason() != Qt::MouseFocusReason && event->reason() != Qt::PopupFocusReason) {
    selectAll();
  }
}

}  // namespace zelva::ui
