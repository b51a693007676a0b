#pragma once

#include "ui/platform/control_record.h"

class QObject;
class QWidget;

namespace zelva::ui {

// Whether the component is a control placed in the window (not a dialog).
bool IsControl(ControlRole role);

// Makes the component of a stored layout record: a control in the client
// area at its stored place, or a dialog owned by the form. Its object name
// is the record's name.
QObject* CreateComponent(const ControlRecord& record, QWidget* clientArea, QObject* form);

}  // namespace zelva::ui
