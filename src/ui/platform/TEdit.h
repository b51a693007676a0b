#pragma once

#include <QLineEdit>
#include <string>

namespace zelva::ui {

// A one-line text box that selects its whole text when it receives the
// focus other than by a mouse click.
class TEdit : public QLineEdit {
 public:
  TEdit(const QString& text, QWidget* parent);

  // Shows `shown` for the file name `bytes` and remembers the bytes, which a
  // name that is not valid text (Latin-1 on a UTF-8 system) loses in the
  // decoding for the eye.
  void SetFileName(const QString& shown, const std::string& bytes);
  // The file name the box holds: the remembered bytes while the text is the
  // one shown for them, else the text as UTF-8.
  std::string FileName() const;

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  QString shownName_;
  std::string nameBytes_;
};

}  // namespace zelva::ui
