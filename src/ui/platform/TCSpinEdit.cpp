/*
 * Steps a whole number that lives only as the box's text. The arrow buttons and the Up and Down
 * keys all go through StepBy, which reads with Value and writes back with SetValue. Value may
 * rewrite the text, so reading also repairs bad input.
 */
#include "ui/platform/TCSpinEdit.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QToolButton>
#include <algorithm>

#include "ui/platform/str_to_int.h"

namespace zelva::ui {
namespace {

constexpr int kArrowWidth = 15;

}  // namespace

TCSpinEdit::TCSpinEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent),
      up_(MakeArrow(Qt::UpArrow, +1)),
      down_(MakeArrow(Qt::DownArrow, -1)) {
  // Keeps typed text from running beneath the arrows.
  setTextMargins(0, 0, kArrowWidth, 0);
}

QToolButton* TCSpinEdit::MakeArrow(Qt::ArrowType arrow, int direction) {
  auto* button = new QToolButton(this);
  button->setArrowType(arrow);
  button->setFocusPolicy(Qt::NoFocus);
  button->setCursor(Qt::ArrowCursor);
  button->setAutoRepeat(true);
  // "pressed" comes at the press and again at every repeat while held.
  connect(button, &QToolButton::pressed, this, [this, direction] {
    if (!hasFocus()) setFocus(Qt::MouseFocusReason);
    StepBy(direction);
  });
  return button;
}

std::int32_t TCSpinEdit::Value() {
  if (const auto value = StrToInt32(text().toStdString())) return *value;
  setText(QString::number(MinValue));
  return MinValue;
}

void TCSpinEdit::SetValue(std::int32_t value) {
  // Equal limits mean no limit; clamping to 0..0 would turn every value into 0.
  if (MinValue != MaxValue) value = std::clamp(value, MinValue, MaxValue);
  setText(QString::number(value));
}

void TCSpinEdit::StepBy(int direction) {
  // Unsigned arithmetic wraps where signed overflow would be undefined: 2147483647 plus 1 gives
  // -2147483648.
  const auto step = static_cast<std::uint32_t>(Increment);
  const auto current = static_cast<std::uint32_t>(Value());
  SetValue(static_cast<std::int32_t>(direction > 0 ? current + step : current - step));
}

void TCSpinEdit::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
    StepBy(event->key() == Qt::Key_Up ? +1 : -1);
    return;
  }
  QLineEdit::keyPressEvent(event);
}

void TCSpinEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Only leaving for another control counts, not the window losing the focus.
  if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
    // Called for its side effect: a text such as "abc" becomes "0".
    Value();
  }
}

void TCSpinEdit::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  const int top = 1;
  const int half = (height() - 2 * top) / 2;
  const int left = width() - kArrowWidth - 1;
  up_->setGeometry(left, top, kArrowWidth, half);
  // The lower arrow takes an odd pixel: at height 21 the upper gets 9, this one 10.
  down_->setGeometry(left, top + half, kArrowWidth, height() - 2 * top - half);
}

}  // namespace zelva::ui
