#include "ui/script_drop.h"

#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>

#include "ui/Unit1.h"
#include "ui/script_choice.h"

namespace zelva::ui {
namespace {

// Watches the form and the controls that take drops of their own (the text
// boxes), so that a file dropped on any of them reaches the form's choice.
class ScriptDropFilter : public QObject {
 public:
  explicit ScriptDropFilter(TForm1& form) : QObject(&form), form_(form) {}

 protected:
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
      return false;
    }
    auto* drop = static_cast<QDropEvent*>(event);
    if (!drop->mimeData()->hasUrls()) return false;
    const std::optional<std::string> script = DroppedScript(drop->mimeData()->urls());
    if (!script) {
      drop->ignore();
      return true;
    }
    drop->acceptProposedAction();
    if (type == QEvent::Drop) ChooseScript(form_, *script);
    return true;
  }

 private:
  TForm1& form_;
};

}  // namespace

std::optional<std::string> DroppedScript(const QList<QUrl>& urls) {
  for (const QUrl& url : urls) {
    if (!url.isLocalFile()) continue;
    const QString path = url.toLocalFile();
    if (QFileInfo(path).isDir()) continue;
    return QFile::encodeName(path).toStdString();
  }
  return std::nullopt;
}

void AcceptScriptDrops(TForm1& form) {
  auto* filter = new ScriptDropFilter(form);
  form.setAcceptDrops(true);
  form.installEventFilter(filter);
  for (QWidget* control : form.findChildren<QWidget*>()) {
    if (control->acceptDrops()) control->installEventFilter(filter);
  }
}

}  // namespace zelva::ui
