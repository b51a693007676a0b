#include "ui/platform/error_report.h"

#include <QMessageBox>
#include <QString>

namespace zelva::ui {

std::string ErrorReportText(const std::string& message) {
  // The comparison is on the byte's unsigned code, so bytes 128-255 count as
  // above "." too.
  if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
    return message + ".";
  }
  return message;
}

void ShowErrorReport(const QString& title, const std::string& message) {
  QMessageBox box(QMessageBox::Critical, title, QString::fromStdString(ErrorReportText(message)),
                  QMessageBox::Ok);
  box.setWindowModality(Qt::ApplicationModal);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace zelva::ui
