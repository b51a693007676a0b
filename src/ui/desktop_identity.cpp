#include "ui/desktop_identity.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QString>

namespace zelva::ui {

// On Wayland the desktop file name is the windows' app id. On X11 the
// windows' WM_CLASS is ("zelva", the application name): naming the
// application by the id gives the class that the desktop entry's
// StartupWMClass names. Nothing else reads the name (no settings are kept
// under it).
void SetDesktopIdentity() {
  QGuiApplication::setDesktopFileName(QString::fromLatin1(kDesktopId));
  QCoreApplication::setApplicationName(QString::fromLatin1(kDesktopId));
}

}  // namespace zelva::ui
