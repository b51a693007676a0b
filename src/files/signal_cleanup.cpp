#include "files/signal_cleanup.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <ctime>

namespace zelva::files {

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE, SIGQUIT};

// Per batch worker (at most 1024) its folder and the picture it is saving,
// and a few more for the model answer and the learners' tools.
constexpr int kSlots = 2 * 1024 + 16;

// A slot is taken (kFree to kWriting) by one thread before it makes its
// folder or file, which then fills in the name and arms it; its owner frees
// it again, unless a handler has claimed it for removal first. The handler
// reads only armed slots it has claimed, so no thread can change the name
// under it.
enum SlotState : int { kFree, kWriting, kArmed, kRemoving };

// The name lives with the slot's owner: the table holds no path buffers, so
// it stays small and is all zeros, and the program's start writes none of it.
struct Slot {
  std::atomic<int> state{kFree};
  int at = 0;                          // the folder `path` is taken in
  const char* path = nullptr;          // the folder or file to remove
  const char* const* files = nullptr;  // a folder's files; none for a file
};
static_assert(std::atomic<int>::is_always_lock_free, "handlers need lock-free atomics");

constinit Slot slots[kSlots];
constinit std::atomic<int> ending{0};

void PauseBriefly() {
  const timespec pause{0, 1000000};
  ::nanosleep(&pause, nullptr);
}

[[noreturn]] void WaitForTheEnd() {
  for (;;) PauseBriefly();
}

// A thread making and registering a folder holds these signals, so it is
// never the one waiting here; a millisecond at a time, a second at most.
void RemoveSlot(Slot& slot) {
  for (int waited = 0; slot.state.load() == kWriting && waited < 1000; ++waited) PauseBriefly();
  int armed = kArmed;
  if (!slot.state.compare_exchange_strong(armed, kRemoving)) return;
  if (slot.files == nullptr) {
    ::unlinkat(slot.at, slot.path, 0);
    return;
  }
  const int folder = ::openat(slot.at, slot.path, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (folder >= 0) {
    for (const char* const* name = slot.files; *name != nullptr; ++name)
      ::unlinkat(folder, *name, 0);
    ::close(folder);
  }
  ::unlinkat(slot.at, slot.path, AT_REMOVEDIR);
}

// Only async-signal-safe calls from here on. A second signal on another
// thread leaves the removal to the first one, which ends the process. errno
// is as the interrupted code left it when the handler returns.
void RemoveAllAndEnd(int signal) {
  if (ending.exchange(1) != 0) return;
  const int interruptedErrno = errno;
  for (Slot& slot : slots) RemoveSlot(slot);
  // Blocked while this handler runs: delivered, now with the default action,
  // as soon as it returns.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
  errno = interruptedErrno;
}

void InstallHandlers() {
  static std::atomic<bool> installed{false};
  if (installed.exchange(true)) return;
  for (const int signal : kSignals) {
    struct sigaction previous {};
    if (::sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = RemoveAllAndEnd;
    sigfillset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
  }
}

int TakeSlot() {
  for (int i = 0; i < kSlots; ++i) {
    int free = kFree;
    if (slots[i].state.compare_exchange_strong(free, kWriting)) return i;
  }
  return -1;
}

}  // namespace

SignalRemoval::SignalRemoval() : slot_(-1) {
  InstallHandlers();
  slot_ = TakeSlot();
  // The handler sets `ending` before it looks at any slot: a slot taken
  // before that is waited for, and after it the process is about to end.
  if (ending.load() != 0) {
    if (slot_ >= 0) slots[slot_].state.store(kFree);
    WaitForTheEnd();
  }
}

void SignalRemoval::RegisterFolder(const std::string& folder, const char* const* fileNames) {
  Arm(AT_FDCWD, folder, fileNames);
}

void SignalRemoval::RegisterFile(int folder, const std::string& name) {
  Arm(folder, name, nullptr);
}

void SignalRemoval::Arm(int at, const std::string& path, const char* const* fileNames) {
  if (slot_ < 0) return;
  Slot& slot = slots[slot_];
  path_ = path;
  slot.at = at;
  slot.path = path_.c_str();
  slot.files = fileNames;
  slot.state.store(kArmed);
}

SignalRemoval::~SignalRemoval() {
  if (slot_ < 0) return;
  int armed = kArmed;
  if (slots[slot_].state.compare_exchange_strong(armed, kFree)) return;
  int writing = kWriting;
  if (slots[slot_].state.compare_exchange_strong(writing, kFree)) return;
  // A handler on another thread has claimed the slot and reads its name: it
  // ends the process once it is done, and the name must live until then.
  WaitForTheEnd();
}

HeldRemovalSignals::HeldRemovalSignals() {
  sigset_t held;
  sigemptyset(&held);
  for (const int signal : kSignals) sigaddset(&held, signal);
  ::pthread_sigmask(SIG_BLOCK, &held, &previous_);
}

HeldRemovalSignals::~HeldRemovalSignals() {
  ::pthread_sigmask(SIG_SETMASK, &previous_, nullptr);
}

}  // namespace zelva::files
