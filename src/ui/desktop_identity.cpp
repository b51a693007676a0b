#include "ui/desktop_identity.h"

#include <QGuiApplication>
#include <QString>

namespace zelva::ui {

void SetDesktopIdentity() {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
}

}  // namespace zelva::ui
