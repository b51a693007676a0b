/*
 * Turns one layout record into a live Qt object. The role decides between a widget made in the
 * client area and a dialog owned by the form, and the record's name becomes the object name by
 * which the component can be found later.
 */
#include "ui/platform/component_factory.h"

#include <QString>

#include "ui/platform/TCSpinEdit.h"
#include "ui/platform/TEdit.h"
#include "ui/platform/TImage.h"
#include "ui/platform/TOpenDialog.h"
#include "ui/platform/TSavePictureDialog.h"
#include "ui/platform/standard_controls.h"

namespace zelva::ui {
namespace {

QString ToQString(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QWidget* CreateWidget(const ControlRecord& record, QWidget* clientArea) {
  const QString caption = ToQString(record.caption);
  switch (record.role) {
    case ControlRole::Image:
      return new TImage(clientArea);
    case ControlRole::Label: {
      auto* label = new TLabel(caption, clientArea);
      // Plain text keeps a caption that holds markup characters from being shown as rich text.
      label->setTextFormat(Qt::PlainText);
      return label;
    }
    case ControlRole::Edit:
      return new TEdit(caption, clientArea);
    case ControlRole::Button:
      return new TButton(caption, clientArea);
    case ControlRole::SpinEdit:
      return new TCSpinEdit(caption, clientArea);
    // Only the dialog roles may end here. CreateComponent sorts them out beforehand and uses the
    // result without a null test, so a new control role needs its own case above.
    default:
      return nullptr;
  }
}

// Any role other than OpenDialog gives the save dialog, so this must be called only for roles that
// IsControl refuses.
QObject* CreateDialog(const ControlRecord& record, QObject* form) {
  if (record.role == ControlRole::OpenDialog) return new TOpenDialog(form);
  return new TSavePictureDialog(form);
}

}  // namespace

bool IsControl(ControlRole role) {
  return role != ControlRole::OpenDialog && role != ControlRole::SavePictureDialog;
}

QObject* CreateComponent(const ControlRecord& record, QWidget* clientArea, QObject* form) {
  if (!IsControl(record.role)) {
    QObject* dialog = CreateDialog(record, form);
    dialog->setObjectName(ToQString(record.name));
    return dialog;
  }
  QWidget* control = CreateWidget(record, clientArea);
  control->setObjectName(ToQString(record.name));
  control->setGeometry(record.left, record.top, record.width, record.height);
  // A label takes the size of its caption.
  if (record.role == ControlRole::Label) control->adjustSize();
  return control;
}

}  // namespace zelva::ui
