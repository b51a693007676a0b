#include "ui/script_choice.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <memory>

#include "ui/Unit1.h"
#include "common/exception.h"
#include "ui/platform/TApplication.h"

namespace zelva::ui {
namespace {

std::string WorkingDirectory() {
  std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
  return path ? std::string(path.get()) : std::string("/");
}

std::string AbsolutePath(const std::string& path) {
  if (!path.empty() && path.front() == '/') return path;
  return WorkingDirectory() + "/" + path;
}

// The folder part of an absolute path, trailing slashes of the name ignored.
std::string FolderOf(const std::string& absolute) {
  const std::size_t nameEnd = absolute.find_last_not_of('/');
  if (nameEnd == std::string::npos) return "/";
  const std::size_t slash = absolute.rfind('/', nameEnd);
  return slash == 0 ? std::string("/") : absolute.substr(0, slash);
}

// Opening these blocks or reads for ever, which would freeze the window.
bool OpensWithoutEnd(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return false;
  return S_ISFIFO(info.st_mode) || S_ISCHR(info.st_mode) || S_ISSOCK(info.st_mode);
}

}  // namespace

void ChooseScript(TForm1& form, const std::string& path) {
  const std::string absolute = AbsolutePath(path);
  const QString shown = QFileInfo(QFile::decodeName(absolute.c_str())).absoluteFilePath();
  form.OpenDialog1->FileName = shown;
  form.Edit1->setText(shown);
  // The folder is entered by its bytes, so a name that is not valid UTF-8 still works.
  static_cast<void>(::chdir(FolderOf(absolute).c_str()));
}

void DrawChosenScriptWhenShown(TForm1& form) {
  QTimer::singleShot(0, &form, [&form] {
    Application->RunAction([&form] {
      const std::string script = QFile::encodeName(form.Edit1->text()).toStdString();
      if (OpensWithoutEnd(script)) {
        throw Exception("Cannot open file " + form.Edit1->text().toStdString() +
                        ": not a regular file");
      }
      form.Button2Click(&form);
    });
  });
}

}  // namespace zelva::ui
