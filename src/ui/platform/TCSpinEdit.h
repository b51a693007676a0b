#pragma once

#include <QLineEdit>
#include <cstdint>

class QToolButton;

namespace zelva::ui {

// The move-limit box: a one-line text box with up and down arrow buttons
// inside its right end. The text is the value; the box keeps no number apart
// from it. MinValue and MaxValue are both 0, so a written value is never
// clamped and a text that is not a whole number reads as 0.
class TCSpinEdit : public QLineEdit {
 public:
  static constexpr std::int32_t MinValue = 0;
  static constexpr std::int32_t MaxValue = 0;
  static constexpr std::int32_t Increment = 1;

  TCSpinEdit(const QString& text, QWidget* parent);

  // Reads the text by the standard conversion; a text that fails it is
  // replaced by "0" and reads as 0.
  std::int32_t Value();
  void SetValue(std::int32_t value);
  // Reads the value and writes it moved by Increment times the direction;
  // a step past either end of the 32-bit range wraps round to the other.
  void StepBy(int direction);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QToolButton* MakeArrow(Qt::ArrowType arrow, int direction);

  QToolButton* up_;
  QToolButton* down_;
};

}  // namespace zelva::ui
