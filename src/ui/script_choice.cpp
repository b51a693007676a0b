#include "ui/script_choice.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QTimer>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>

#include "common/escaped_text.h"
#include "common/exception.h"
#include "files/command_folder.h"
#include "ui/Unit1.h"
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

// The package's own folders (the examples under /usr/share) take no command
// file, not even from root, whose file would outlive the package.
bool IsPackageFolder(const std::string& folder) {
  return folder == "/usr" || folder.rfind("/usr/", 0) == 0;
}

// The script's folder with the hold on its command file, where it takes one.
std::unique_ptr<files::CommandFolder> HoldScriptFolder(const std::string& folder) {
  if (IsPackageFolder(folder)) return nullptr;
  files::UniqueFd opened(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened.IsOpen()) return nullptr;
  return files::CommandFolder::Hold(std::move(opened), folder);
}

constexpr int kMostWindowFolders = 16;

void SayNotUsed(const std::string& folder, const std::string& why) {
  std::fprintf(stderr, "zelva: %s is not used for the command file: %s\n",
               common::EscapedText(folder).c_str(), why.c_str());
}

// $XDG_STATE_HOME, else ~/.local/state (made where missing); -1 when
// neither is known.
int OpenStateHome(std::string& path) {
  const char* state = std::getenv("XDG_STATE_HOME");
  const char* home = std::getenv("HOME");
  if (state != nullptr && state[0] == '/') {
    path = state;
  } else if (home != nullptr && home[0] == '/') {
    path = std::string(home) + "/.local";
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
    path += "/state";
    if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) return -1;
  } else {
    return -1;
  }
  return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// The user's own folder for command files, $XDG_STATE_HOME/zelva, or a
// numbered folder inside it when another window holds its command file;
// each must be the user's own and closed to others. The folders are reused,
// so no more of them ever pile up.
std::unique_ptr<files::CommandFolder> HoldPerUserFolder() {
  std::string base;
  const files::UniqueFd stateHome(OpenStateHome(base));
  if (!stateHome.IsOpen()) return nullptr;
  std::string why;
  std::optional<files::UniqueFd> own = files::OpenOwnFolder(stateHome.Get(), "zelva", why);
  const std::string ownPath = base + "/zelva";
  if (!own) {
    SayNotUsed(ownPath, why);
    return nullptr;
  }
  for (int window = 1; window <= kMostWindowFolders; ++window) {
    const std::string name = "window-" + std::to_string(window);
    std::optional<files::UniqueFd> folder =
        window == 1 ? files::UniqueFd(::fcntl(own->Get(), F_DUPFD_CLOEXEC, 0))
                    : files::OpenOwnFolder(own->Get(), name, why);
    const std::string path = window == 1 ? ownPath : ownPath + "/" + name;
    if (!folder) {
      SayNotUsed(path, why);
      continue;
    }
    if (auto held = files::CommandFolder::Hold(std::move(*folder), path)) return held;
  }
  return nullptr;
}

// The folder the command file goes to for a script in `folder`, held: the
// script's own, else the user's own, else a private one that goes when the
// window closes. Never a folder of the package.
std::unique_ptr<files::CommandFolder> HoldCommandFolderFor(const std::string& folder) {
  if (auto held = HoldScriptFolder(folder)) return held;
  if (auto held = HoldPerUserFolder()) return held;
  return files::CommandFolder::HoldInPrivateFolder();
}

// The window's one command folder, let go when the window goes (or when a
// later choice takes another); not a static object, whose end would come
// after that of the locks' own table.
files::CommandFolder*& HeldFolder() {
  static files::CommandFolder* held = nullptr;
  return held;
}

void KeepHeldFolder(TForm1& form, std::unique_ptr<files::CommandFolder> folder) {
  files::CommandFolder*& held = HeldFolder();
  if (held == nullptr) {
    QObject::connect(&form, &QObject::destroyed, [] {
      delete HeldFolder();
      HeldFolder() = nullptr;
    });
  }
  delete held;
  held = folder.release();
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
  // The folder is entered by its descriptor, so a name that is not valid
  // UTF-8 still works, and a folder swapped for a link meanwhile does not.
  std::unique_ptr<files::CommandFolder> folder = HoldCommandFolderFor(FolderOf(absolute));
  if (!folder) return;  // the working directory stays where it is
  if (::fchdir(folder->Descriptor()) != 0) return;
  KeepHeldFolder(form, std::move(folder));
}

void DrawChosenScriptWhenShown(TForm1& form) {
  QTimer::singleShot(0, &form, [&form] {
    Application->RunAction([&form] {
      const std::string script = form.Edit1->FileName();
      if (IsRelative(script) && !WorkingDirectory()) {
        throw common::Exception("Cannot open file " + form.Edit1->text().toStdString() +
                                ": the working folder no longer exists");
      }
      if (OpensWithoutEnd(script)) {
        throw common::Exception("Cannot open file " + form.Edit1->text().toStdString() +
                                ": not a regular file");
      }
      form.Button2Click(&form);
    });
  });
}

}  // namespace zelva::ui
