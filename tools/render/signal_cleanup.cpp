#include "render/signal_cleanup.h"

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstring>

namespace zelva::render {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Written before the handlers can see them and read only by the handler,
// which may call nothing but async-signal-safe functions.
char folderToRemove[PATH_MAX];
char fileToRemove[PATH_MAX];
volatile std::sig_atomic_t armed = 0;

void RemoveAndEnd(int signal) {
  if (armed != 0) {
    ::unlink(fileToRemove);
    ::rmdir(folderToRemove);
  }
  // Blocked while this handler runs: delivered, now with the default action,
  // as soon as it returns.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void InstallHandlers() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  for (const int signal : kSignals) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveAndEnd;
    sigfillset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

bool CopyPath(char* to, const std::string& from) {
  if (from.size() >= PATH_MAX) return false;
  std::memcpy(to, from.c_str(), from.size() + 1);
  return true;
}

}  // namespace

void RemoveOnSignal(const std::string& folder, const std::string& file) {
  armed = 0;
  if (!CopyPath(folderToRemove, folder) || !CopyPath(fileToRemove, file)) return;
  InstallHandlers();
  armed = 1;
}

void ForgetRemovalOnSignal() {
  armed = 0;
}

}  // namespace zelva::render
