#include "ui/script_choice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <optional>

#include "ui/Unit1.h"
#include "common/exception.h"
#include "files/command_file_lock.h"
#include "files/normalise_script.h"
#include "ui/platform/TApplication.h"

namespace zelva::ui {
namespace {

// Nothing when the working directory has been deleted: a relative name then
// names nothing, and "/" is no stand-in for it.
std::optional<std::string> WorkingDirectory() {
  std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
  if (!path || path.get()[0] != '/') return std::nullopt;
  return std::string(path.get());
}

bool IsRelative(const std::string& path) {
  return path.empty() || path.front() != '/';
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

// Whether another program holds the folder's command file (a second window
// opened on a script of the same folder).
bool CommandFileHeld(const std::string& folder) {
  const std::string path = folder + "/" + files::kCommandFileName;
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  files::CommandFileLock lock;
  const bool held = !lock.Acquire(fd);
  ::close(fd);
  return held;
}

// The package's own folders (the examples under /usr/share) take no command
// file, not even from root, whose file would outlive the package.
bool TakesCommandFile(const std::string& folder) {
  if (folder == "/usr" || folder.rfind("/usr/", 0) == 0) return false;
  const std::string path = folder + "/" + files::kCommandFileName;
  const bool writable = ::access(path.c_str(), F_OK) == 0 ? ::access(path.c_str(), W_OK) == 0
                                                          : ::access(folder.c_str(), W_OK) == 0;
  return writable && !CommandFileHeld(folder);
}

constexpr int kMostWindowFolders = 16;

bool MakePrivateFolder(const std::string& path) {
  return ::mkdir(path.c_str(), 0700) == 0 || errno == EEXIST;
}

// The user's own folder for command files: $XDG_STATE_HOME/zelva, or a
// numbered folder inside it when another window holds its command file.
// Empty when there is none.
std::string PerUserFolder() {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  std::string base;
  if (state != nullptr && state[0] == '/') {
    base = state;
  } else if (home != nullptr && home[0] == '/') {
    base = std::string(home) + "/.local";
    if (!MakePrivateFolder(base)) return {};
    base += "/state";
  } else {
    return {};
  }
  const std::string folder = base + "/zelva";
  if (!MakePrivateFolder(base) || !MakePrivateFolder(folder)) return {};
  // Windows open at once take the next folder whose command file is free;
  // the folders are reused, so no more of them ever pile up.
  for (int window = 1; window <= kMostWindowFolders; ++window) {
    const std::string own = window == 1 ? folder : folder + "/window-" + std::to_string(window);
    if (MakePrivateFolder(own) && !CommandFileHeld(own)) return own;
  }
  return {};
}

// The folder the command file goes to for a script in `folder`.
std::string CommandFolderFor(const std::string& folder) {
  if (TakesCommandFile(folder)) return folder;
  const std::string own = PerUserFolder();
  return own.empty() ? folder : own;
}

// What the box shows for the name, and the bytes it stands for: a name that
// is not valid text keeps its own bytes.
void ShowFileName(TForm1& form, const std::string& bytes) {
  const QString decoded = QFile::decodeName(bytes.c_str());
  const bool valid = QFile::encodeName(decoded).toStdString() == bytes;
  const QString shown = IsRelative(bytes) ? decoded : QFileInfo(decoded).absoluteFilePath();
  form.OpenDialog1->FileName = shown;
  form.Edit1->SetFileName(shown, valid ? QFile::encodeName(shown).toStdString() : bytes);
}

}  // namespace

void ChooseScript(TForm1& form, const std::string& path) {
  const std::optional<std::string> working = WorkingDirectory();
  if (IsRelative(path) && !working) {
    ShowFileName(form, path);  // refused when drawn
    return;
  }
  const std::string absolute = IsRelative(path) ? *working + "/" + path : path;
  ShowFileName(form, absolute);
  // The folder is entered by its bytes, so a name that is not valid UTF-8 still works.
  static_cast<void>(::chdir(CommandFolderFor(FolderOf(absolute)).c_str()));
}

void DrawChosenScriptWhenShown(TForm1& form) {
  QTimer::singleShot(0, &form, [&form] {
    Application->RunAction([&form] {
      const std::string script = form.Edit1->FileName();
      if (IsRelative(script) && !WorkingDirectory()) {
        throw Exception("Cannot open file " + form.Edit1->text().toStdString() +
                        ": the working folder no longer exists");
      }
      if (OpensWithoutEnd(script)) {
        throw Exception("Cannot open file " + form.Edit1->text().toStdString() +
                        ": not a regular file");
      }
      form.Button2Click(&form);
    });
  });
}

}  // namespace zelva::ui
